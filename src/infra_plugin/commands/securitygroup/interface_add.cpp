// "sk securitygroup interface-add": binds a network component, or a server's public or private
// interface, to a security group.
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/securitygroup/securitygroup_command.h"
#include "infra_plugin/commands/securitygroup/securitygroup_commands.h"
#include "infra_plugin/managers/network_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::securitygroup {
namespace {

// InterfaceCommand supplies VSManager next to NetworkManager, which is why bindings for this
// command also need the virtual server manager.
class InterfaceAdd final : public InterfaceCommand {
 public:
  using InterfaceCommand::InterfaceCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

// The component can be named directly with -n, or by a server and one of its interfaces. Here -n
// is an integer flag, while interface-remove declares it as text.
constexpr kit::FlagDefinition kInterfaceAddFlags[] = {
    {kInt, "n,network-component", "The network component ID to associate with the security group"},
    {kString, "s,server", " The server ID to associate with the security group"},
    {kString, "i,interface", "The interface of the server to associate (public/private)"},
};

}  // namespace

extern constexpr kit::CommandDefinition kInterfaceAdd = {
    .Name = "interface-add",
    .Description = "Attach an interface to a security group",
    .Usage = "${COMMAND_NAME} sk securitygroup interface-add SECURITYGROUP_ID [OPTIONS]",
    .Flags = kInterfaceAddFlags,
    .Run = &kit::Run<InterfaceAdd>,
};

using namespace kit;

// Settles the two ids, group and component, before the one call that changes anything.
Status InterfaceAdd::Run(cmdline::Context& context) {
  if (auto count = RequireArguments(context, 1); !count) return count;
  // The group's id is checked first, so a bad one ends the command before any server is looked up.
  auto group_id = IdArgument(context, 0, kGroupIdUsage);
  if (!group_id) return Fail(group_id.error());
  // The context gives ChosenComponent access to --server and --interface, and VSManager is there
  // for the server lookup. Whichever way was used, the rest of the method works with one component
  // id.
  auto component = ChosenComponent(context, context.Int64("network-component"), VSManager);
  if (!component) return Fail(component.error());
  // Holds the id that was settled on, so the messages name the component even when the user gave a
  // server.
  i18n::Fields fields{{"ComponentID", *component}, {"GroupID", *group_id}};
  if (auto attached = NetworkManager.AttachSecurityGroupComponent(*group_id, *component);
      !attached) {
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
