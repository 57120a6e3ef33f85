#include "infra_plugin/commands/securitygroup/securitygroup.h"
#include "infra_plugin/managers/network/network_manager.h"
#include "sdk/terminal/ui.h"
#include "toolkit/number.h"

namespace zt::infra_plugin::commands::securitygroup {

using namespace network;

Status InterfaceRemoveCommand::Run(cmdline::Context& context) {
  if (auto count = RequireArguments(context, 1); !count) return count;
  auto group_id = IdArgument(context, 0, kGroupIdUsage);
  if (!group_id) return Fail(group_id.error());
  // Here -n is a text flag, read by its prefix like -s.
  std::int64_t given =
      toolkit::ParseInt64WithBasePrefix(context.String("network-component")).value_or(0);
  auto component = ChosenComponent(context, given, VSManager);
  if (!component) return Fail(component.error());
  i18n::Fields fields{{"ComponentID", *component}, {"GroupID", *group_id}};
  if (auto detached = NetworkManager.DetachSecurityGroupComponent(*group_id, *component); !detached) {
    return Fail(FailureError(
        "Failed to remove network component {{.ComponentID}} from security group {{.GroupID}}.\n",
        fields, detached.error()));
  }
  UI.Ok();
  UI.Say(i18n::T("Network component {{.ComponentID}} is removed from security group {{.GroupID}}.",
                 fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::securitygroup
