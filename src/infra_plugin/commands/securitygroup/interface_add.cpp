#include "infra_plugin/commands/securitygroup/securitygroup.h"
#include "infra_plugin/managers/network/network_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::securitygroup {

using namespace network;

Status InterfaceAddCommand::Run(cmdline::Context& context) {
  if (auto count = RequireArguments(context, 1); !count) return count;
  auto group_id = IdArgument(context, 0, kGroupIdUsage);
  if (!group_id) return Fail(group_id.error());
  auto component = ChosenComponent(context, context.Int64("network-component"), VSManager);
  if (!component) return Fail(component.error());
  i18n::Fields fields{{"ComponentID", *component}, {"GroupID", *group_id}};
  if (auto attached = NetworkManager.AttachSecurityGroupComponent(*group_id, *component); !attached) {
    return Fail(FailureError(
        "Failed to add network component {{.ComponentID}} to security group {{.GroupID}}.\n",
        fields, attached.error()));
  }
  UI.Ok();
  UI.Say(i18n::T("Network component {{.ComponentID}} is added to security group {{.GroupID}}.",
                 fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::securitygroup
