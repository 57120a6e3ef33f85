// "sk loadbal group-reset": resets the connections of one service group.
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/loadbal/loadbal_command.h"
#include "infra_plugin/managers/loadbal_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::loadbal {
namespace {

// Asks the manager to reset a service group, named by its load balancer's ID and its own. It takes
// no flags and asks no question, so the request goes out as soon as both IDs are read.
class GroupReset final : public LoadbalCommand {
 public:
  using LoadbalCommand::LoadbalCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

extern constexpr kit::CommandDefinition kGroupReset = {
    .Name = "group-reset",
    .Description = "Reset connections on a certain service group",
    .Usage = "${COMMAND_NAME} sk loadbal group-reset LOADBAL_ID GROUP_ID",
    .Run = &kit::Run<GroupReset>,
};

using i18n::T;

Status GroupReset::Run(cmdline::Context& context) {
  // Checks the argument count and both IDs in one step; whichever fails first supplies the usage
  // error returned below.
  auto ids = LoadbalAndGroupIds(context);
  if (!ids) return Fail(ids.error());
  i18n::Fields fields{{"LBID", ids->loadbal}, {"GroupID", ids->inner}};
  if (auto reset = LoadBalancerManager.ResetServiceGroup(ids->loadbal, ids->inner); !reset) {
    return Fail(kit::FailureError(
        "Failed to reset connections for load balancer {{.LBID}}'s service group {{.GroupID}}.\n",
        fields, reset.error()));
  }
  // Reached only when the manager reported no error. The text says "are being reset", as the
  // command does not wait for the reset to finish.
  UI.Ok();
  UI.Say(T("Load balancer {{.LBID}}'s service group {{.GroupID}} connections are being reset.",
           fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::loadbal
