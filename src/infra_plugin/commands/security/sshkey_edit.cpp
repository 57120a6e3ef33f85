// "sk security sshkey-edit": changes the label or the note of one SSH key.
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/security/security_command.h"
#include "infra_plugin/managers/security_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::security {
namespace {

class SshkeyEdit final : public SecurityCommand {
 public:
  using SecurityCommand::SecurityCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

// Neither flag is marked as required here; Run enforces that at least one is present.
constexpr kit::FlagDefinition kSshkeyEditFlags[] = {
    {kString, "label", "The new label for the key"},
    {kString, "note", "New notes for the key"},
};

}  // namespace

// extern gives the constant external linkage; without it the command table in another file would
// fail to link.
extern constexpr kit::CommandDefinition kSshkeyEdit = {
    .Name = "sshkey-edit",
    .Description = "Edit an SSH key",
    .Usage =
        "${COMMAND_NAME} sk security sshkey-edit IDENTIFIER [OPTIONS]\n\t\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk security sshkey-edit 12345678 --label Zantrel --note testing\n"
        "   This command updates the SSH key with ID 12345678 and sets label to \"Zantrel\" and "
        "note to \"testing\".",
    .Flags = kSshkeyEditFlags,
    .Run = &kit::Run<SshkeyEdit>,
};

Status SshkeyEdit::Run(cmdline::Context& context) {
  // The id is checked before the flags, so a call wrong in both ways is told about the id.
  auto id = kit::OnlyIdArgument(context, kKeyIdUsage);
  if (!id) return Fail(id.error());
  // One flag is enough, and an empty value counts: --note "" alone passes this check.
  if (!context.IsSet("label") && !context.IsSet("note")) {
    return Fail(kit::UsageError(
        "Incorrect Usage: either [--label] or [--note] must be specified to edit SSH key."));
  }
  // One set of fields fills {{.ID}} in both the failure and the success text.
  i18n::Fields fields{{"ID", *id}};
  // Both values are passed whichever flag was given. With --label Zantrel alone, the note goes
  // along as an empty string, so to EditSSHKey an absent flag and an empty value look the same.
  if (auto edited =
          SecurityManager.EditSSHKey(*id, context.String("label"), context.String("note"));
      !edited) {
    return Fail(kit::FailureError("Failed to edit SSH key: {{.ID}}.\n", fields, edited.error()));
  }
  UI.Ok();
  UI.Say(i18n::T("SSH key {{.ID}} was updated.", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::security
