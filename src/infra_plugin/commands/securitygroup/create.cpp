// "sk securitygroup create": creates a security group with a name and a description.
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/securitygroup/securitygroup_command.h"
#include "infra_plugin/commands/securitygroup/securitygroup_commands.h"
#include "infra_plugin/managers/network/network_manager.h"
#include "infra_plugin/utils/formatters.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::securitygroup {
namespace {

class Create final : public kit::NetworkCommand {
 public:
  using NetworkCommand::NetworkCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

extern constexpr kit::CommandDefinition kCreate = {
    .Name = "create",
    .Description = "Create a security group",
    .Usage = "${COMMAND_NAME} sk securitygroup create [OPTIONS]",
    .Flags = kGroupFlags,
    .Run = &kit::Run<Create>,
};

using namespace kit;
using i18n::T;

Status Create::Run(cmdline::Context& context) {
  std::string name = context.String("name");
  auto group = NetworkManager.CreateSecurityGroup(name, context.String("description"));
  if (!group) {
    return Fail(FailureError("Failed to create security group with name {{.Name}}.\n",
                             {{"Name", name}}, group.error()));
  }
  auto table = UI.Table({T("Name"), T("Value")});
  table->Add({T("ID"), utils::FormatIntPointer(group->Id)});
  table->Add({T("Name"), utils::FormatStringPointer(group->Name)});
  table->Add({T("Description"), utils::FormatStringPointer(group->Description)});
  table->Add({T("Created"), utils::FormatSKTimePointer(group->CreateDate)});
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::securitygroup
