// "sk securitygroup delete": deletes a security group, asking first unless forced.
#include "infra_plugin/commands/kit/removal.h"
#include "infra_plugin/commands/securitygroup/securitygroup_command.h"
#include "infra_plugin/commands/securitygroup/securitygroup_commands.h"
#include "infra_plugin/managers/network_manager.h"

namespace zt::infra_plugin::commands::securitygroup {
namespace {

class Delete final : public kit::NetworkCommand {
 public:
  using NetworkCommand::NetworkCommand;
  Status Run(cmdline::Context& context);
};

// Only the shared force flag; it is what makes the question go away.
constexpr kit::FlagDefinition kDeleteFlags[] = {kit::kForceFlag};

}  // namespace

// Declared extern const in command_rows.cpp, which is why it needs external linkage.
extern constexpr kit::CommandDefinition kDelete = {
    .Name = "delete",
    .Description = "Delete the given security group",
    .Usage = "${COMMAND_NAME} sk securitygroup delete SECURITYGROUP_ID [OPTIONS]",
    .Flags = kDeleteFlags,
    .Run = &kit::Run<Delete>,
};

Status Delete::Run(cmdline::Context& context) {
  // Designated initializers must keep the order in which RemovalTexts declares its members.
  // {{.ID}} stands for the group's id in each text that has it.
  static constexpr kit::RemovalTexts kTexts{
      .id_usage = kGroupIdUsage,
      .question = "This will delete security group {{.ID}} and cannot be undone. Continue?",
      .done = "Security group {{.ID}} is deleted.",
      .failed = "Failed to delete security group {{.ID}}.\n",
  };
  // The argument, the question and the messages are handled by RunRemoval; the lambda supplies
  // just the call. It captures by reference and must not be kept beyond this statement.
  return kit::RunRemoval(context, UI, kTexts,
                         [&](std::int64_t id) { return NetworkManager.DeleteSecurityGroup(id); });
}

}  // namespace zt::infra_plugin::commands::securitygroup
