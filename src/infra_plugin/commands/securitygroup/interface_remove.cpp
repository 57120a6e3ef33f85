// "sk securitygroup interface-remove": unbinds a network component, or a server's public or
// private interface, from a security group.
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/securitygroup/securitygroup_command.h"
#include "infra_plugin/commands/securitygroup/securitygroup_commands.h"
#include "infra_plugin/managers/network_manager.h"
#include "sdk/terminal/ui.h"
#include "toolkit/number.h"

namespace zt::infra_plugin::commands::securitygroup {
namespace {

class InterfaceRemove final : public InterfaceCommand {
 public:
  using InterfaceCommand::InterfaceCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

// All three are text flags. In interface-add -n is an integer flag, so there the flag parser does
// the conversion that Run does here.
constexpr kit::FlagDefinition kInterfaceRemoveFlags[] = {
    {kString, "n,network-component", "The network component to remove from the security group"},
    {kString, "s,server", " The server ID to remove from the security group"},
    {kString, "i,interface", "The interface of the server to remove (public/private)"},
};

}  // namespace

extern constexpr kit::CommandDefinition kInterfaceRemove = {
    .Name = "interface-remove",
    .Description = "Detach an interface from a security group",
    .Usage = "${COMMAND_NAME} sk securitygroup interface-remove SECURITYGROUP_ID [OPTIONS]",
    .Flags = kInterfaceRemoveFlags,
    .Run = &kit::Run<InterfaceRemove>,
};

using namespace kit;

// Mirrors interface-add: group id, component id, then a single call to the manager. No
// confirmation is asked and no force flag exists, unlike in the delete command.
Status InterfaceRemove::Run(cmdline::Context& context) {
  if (auto count = RequireArguments(context, 1); !count) return count;
  // Checked ahead of the component, so a wrong group id is reported without a server lookup.
  auto group_id = IdArgument(context, 0, kGroupIdUsage);
  if (!group_id) return Fail(group_id.error());
  // Here -n is a text flag, read by its prefix like -s.
  std::int64_t given =
      toolkit::ParseInt64WithBasePrefix(context.String("network-component")).value_or(0);
  // A text that is not a number reaches this call as 0, the same as a missing -n. A prefixed value
  // is converted first: 0x10 arrives as 16. --server and --interface are read from the context.
  auto component = ChosenComponent(context, given, VSManager);
  if (!component) return Fail(component.error());
  // The component id is the one ChosenComponent returned, so both messages name what was acted on
  // even if only a server was given.
  i18n::Fields fields{{"ComponentID", *component}, {"GroupID", *group_id}};
  // The Status is scoped to the if statement; a failure carries its error text into the message
  // and skips the OK line.
  if (auto detached = NetworkManager.DetachSecurityGroupComponent(*group_id, *component);
      !detached) {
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
