// "sk securitygroup edit": changes the name or the description of a security group.
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/securitygroup/securitygroup_command.h"
#include "infra_plugin/commands/securitygroup/securitygroup_commands.h"
#include "infra_plugin/managers/network_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::securitygroup {
namespace {

class Edit final : public kit::NetworkCommand {
 public:
  using NetworkCommand::NetworkCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

// The flags are those of the create command, name and description.
extern constexpr kit::CommandDefinition kEdit = {
    .Name = "edit",
    .Description = "Edit details of a security group",
    .Usage = "${COMMAND_NAME} sk securitygroup edit SECURITYGROUP_ID [OPTIONS]",
    .Flags = kGroupFlags,
    .Run = &kit::Run<Edit>,
};

using namespace kit;

// Checks the argument count, then the id, and only then calls the manager, so a malformed command
// changes nothing.
Status Edit::Run(cmdline::Context& context) {
  if (auto count = RequireArguments(context, 1); !count) return count;
  auto id = IdArgument(context, 0, kGroupIdUsage);
  if (!id) return Fail(id.error());
  // Shared by the failure and the success text, both of which name the group as {{.ID}}.
  i18n::Fields fields{{"ID", *id}};
  // Unlike sshkey-edit, no flag is demanded here. Both values are always passed, and one that was
  // not given is indistinguishable from an empty one.
  auto edited =
      NetworkManager.EditSecurityGroup(*id, context.String("name"), context.String("description"));
  if (!edited)
    return Fail(FailureError("Failed to edit security group {{.ID}}.\n", fields, edited.error()));
  // Reached only after the edit succeeded; the group is not fetched again to show its new state.
  UI.Ok();
  UI.Say(i18n::T("Security group {{.ID}} is updated.", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::securitygroup
