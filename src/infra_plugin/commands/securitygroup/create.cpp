// "sk securitygroup create": creates a security group with a name and a description.
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/securitygroup/securitygroup_command.h"
#include "infra_plugin/commands/securitygroup/securitygroup_commands.h"
#include "infra_plugin/managers/network_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::securitygroup {
namespace {

class Create final : public kit::NetworkCommand {
 public:
  using NetworkCommand::NetworkCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

// Takes the same kGroupFlags as the edit command, so a change to those flags affects both. extern
// lets command_rows.cpp link to the constant.
extern constexpr kit::CommandDefinition kCreate = {
    .Name = "create",
    .Description = "Create a security group",
    .Usage = "${COMMAND_NAME} sk securitygroup create [OPTIONS]",
    .Flags = kGroupFlags,
    .Run = &kit::Run<Create>,
};

using namespace kit;
using i18n::T;

// Neither flag is checked here: a missing name or description is passed on as it is, and a refusal
// comes back as the call's error. Positional arguments are not looked at.
Status Create::Run(cmdline::Context& context) {
  // Kept in a variable because the failure text needs the name again.
  std::string name = context.String("name");
  auto group = NetworkManager.CreateSecurityGroup(name, context.String("description"));
  if (!group) {
    return Fail(FailureError("Failed to create security group with name {{.Name}}.\n",
                             {{"Name", name}}, group.error()));
  }
  // The rows come from the returned record and not from the flags, so they show what was created,
  // including the ID that later commands take as SECURITYGROUP_ID.
  auto table = UI.Table({T("Name"), T("Value")});
  table->Add({T("ID"), cells::FormatIntPointer(group->Id)});
  table->Add({T("Name"), cells::FormatStringPointer(group->Name)});
  table->Add({T("Description"), cells::FormatStringPointer(group->Description)});
  table->Add({T("Created"), cells::FormatSKTimePointer(group->CreateDate)});
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::securitygroup
