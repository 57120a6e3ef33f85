#include "infra_plugin/commands/loadbal/loadbal_commands.h"
#include "infra_plugin/commands/network/network_common.h"
#include "infra_plugin/managers/loadbal/loadbal_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::loadbal {

using i18n::T;

Status EditGroupCommand::Run(cmdline::Context& context) {
  auto ids = LoadbalAndGroupIds(context);
  if (!ids) return Fail(ids.error());
  managers::GroupSettings settings{GivenInt(context, "allocation"), GivenInt(context, "port"),
                                   GivenInt(context, "routing-type"), GivenInt(context, "routing-method")};
  if (!settings.Allocation && !settings.Port && !settings.RoutingTypeId &&
      !settings.RoutingMethodId) {
    return Fail(network::UsageError("Incorrect Usage: At least one property is required to be changed."));
  }
  i18n::Fields fields{{"LBID", ids->loadbal}, {"GroupID", ids->inner}};
  if (auto edited = LoadBalancerManager.EditServiceGroup(ids->loadbal, ids->inner, settings);
      !edited) {
    return Fail(network::FailureError("Failed to edit load balancer {{.LBID}}'s service group {{.GroupID}}.\n",
                                      fields, edited.error()));
  }
  UI.Ok();
  UI.Say(T("Load balancer {{.LBID}}'s service group {{.GroupID}} is being updated.", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::loadbal
