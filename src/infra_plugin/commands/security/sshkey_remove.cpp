// "sk security sshkey-remove": removes one SSH key after a yes.
#include "infra_plugin/commands/security/security_command.h"
#include "infra_plugin/managers/security_manager.h"

namespace zt::infra_plugin::commands::security {
namespace {

class SshkeyRemove final : public SecurityCommand {
 public:
  using SecurityCommand::SecurityCommand;
  Status Run(cmdline::Context& context);
};

// The force flag is the shared one from the kit, the flag that lets RunRemove skip its question.
constexpr kit::FlagDefinition kSshkeyRemoveFlags[] = {kit::kForceFlag};

}  // namespace

// extern is needed for linkage: a plain constexpr constant would be visible in this file only.
extern constexpr kit::CommandDefinition kSshkeyRemove = {
    .Name = "sshkey-remove",
    .Description = "Permanently removes an SSH key",
    .Usage =
        "${COMMAND_NAME} sk security sshkey-remove IDENTIFIER [OPTIONS]\n\t\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk security sshkey-remove 12345678 -f\n"
        "   This command removes the SSH key with ID 12345678 without asking for confirmation.",
    .Flags = kSshkeyRemoveFlags,
    .Run = &kit::Run<SshkeyRemove>,
};

Status SshkeyRemove::Run(cmdline::Context& context) {
  // The members are filled by position: id usage, question, failure, success. All are string
  // views, so two swapped texts would still compile.
  static constexpr RemoveTexts kTexts{
      kKeyIdUsage, "This will remove SSH key: {{.ID}} and cannot be undone. Continue?",
      "Failed to remove SSH key: {{.ID}}.\n", "SSH key {{.ID}} was removed."};
  // RunRemove reads the id from the context and hands it to the lambda, which is the only step
  // specific to SSH keys. The lambda borrows this command, so it is valid only during the call.
  return RunRemove(UI, context, kTexts,
                   [&](std::int64_t id) { return SecurityManager.DeleteSSHKey(id); });
}

}  // namespace zt::infra_plugin::commands::security
