#include "infra_plugin/commands/loadbal/loadbal_commands.h"
#include "infra_plugin/commands/network/network_common.h"
#include "infra_plugin/managers/loadbal/loadbal_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::loadbal {

using i18n::T;

Status ResetGroupCommand::Run(cmdline::Context& context) {
  auto ids = LoadbalAndGroupIds(context);
  if (!ids) return Fail(ids.error());
  i18n::Fields fields{{"LBID", ids->loadbal}, {"GroupID", ids->inner}};
  if (auto reset = LoadBalancerManager.ResetServiceGroup(ids->loadbal, ids->inner); !reset) {
    return Fail(network::FailureError(
        "Failed to reset connections for load balancer {{.LBID}}'s service group {{.GroupID}}.\n",
        fields, reset.error()));
  }
  UI.Ok();
  UI.Say(T("Load balancer {{.LBID}}'s service group {{.GroupID}} connections are being reset.",
           fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::loadbal
