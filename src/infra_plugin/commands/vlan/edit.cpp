#include "infra_plugin/commands/vlan/vlan.h"
#include "infra_plugin/managers/network/network_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::vlan {

using namespace network;

Status EditCommand::Run(cmdline::Context& context) {
  if (auto count = RequireArguments(context, 1); !count) return count;
  auto id = IdArgument(context, 0, "Incorrect Usage: The VLAN ID has to be a positive integer.");
  if (!id) return Fail(id.error());
  if (!context.IsSet("name")) return Fail(UsageError("Incorrect Usage: [-n|--name] is required."));
  i18n::Fields fields{{"VlanID", *id}};
  // An empty name given on the command line clears the name.
  if (auto edited = NetworkManager.EditVlan(*id, context.String("name")); !edited) {
    return Fail(FailureError("Failed to edit VLAN: {{.VlanID}}.\n", fields, edited.error()));
  }
  UI.Ok();
  UI.Say(i18n::T("VLAN {{.VlanID}} was updated.", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::vlan
