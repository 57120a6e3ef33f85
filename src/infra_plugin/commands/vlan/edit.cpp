// "sk vlan edit": renames a VLAN.
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/kit/network_command.h"
#include "infra_plugin/managers/network_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::vlan {
namespace {

// Changes a VLAN's name through one manager call. Run checks the argument count, then the ID, then
// the presence of --name, and each refusal returns before EditVlan is reached. One set of fields
// holding the ID fills both the failure text and the success text.
class Edit final : public kit::NetworkCommand {
 public:
  using NetworkCommand::NetworkCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

constexpr kit::FlagDefinition kEditFlags[] = {
    {kString, "n,name", "The name of the VLAN"},
};

}  // namespace

extern constexpr kit::CommandDefinition kEdit = {
    .Name = "edit",
    .Description = "Edit the details about a VLAN",
    .Usage =
        "${COMMAND_NAME} sk vlan edit IDENTIFIER [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk vlan edit 12345678 -n myvlan-rename\n"
        "   This command updates the name of VLAN with ID 12345678 to myvlan-rename.",
    .Flags = kEditFlags,
    .Run = &kit::Run<Edit>,
};

using namespace kit;

Status Edit::Run(cmdline::Context& context) {
  if (auto count = RequireArguments(context, 1); !count) return count;
  auto id = IdArgument(context, 0, "Incorrect Usage: The VLAN ID has to be a positive integer.");
  if (!id) return Fail(id.error());
  // Tests whether the flag was given, not whether its text is empty: -n "" passes and clears the
  // name. Testing for empty text instead would make clearing impossible, and dropping the test
  // would send a name the user never typed.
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
