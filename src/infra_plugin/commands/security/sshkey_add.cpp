// "sk security sshkey-add": adds an SSH key, given or read from a file, under a label.
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/security/security_command.h"
#include "infra_plugin/managers/security_manager.h"
#include "platform/files.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::security {
namespace {

// Local to this file: the rest of the program reaches the class through kSshkeyAdd, whose Run
// member points at kit::Run<SshkeyAdd>.
class SshkeyAdd final : public SecurityCommand {
 public:
  using SecurityCommand::SecurityCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

// The short and the long name share one string. Run looks a flag up by its long name, so renaming
// one here means changing the IsSet and String calls too.
constexpr kit::FlagDefinition kSshkeyAddFlags[] = {
    {kString, "f,in-file", "The id_rsa.pub file to import for this key"},
    {kString, "k,key", "The actual SSH key"},
    {kString, "note", "Extra note that will be associated with key"},
};

}  // namespace

// A constexpr object at namespace scope has internal linkage by default; extern gives it external
// linkage, so the command table in command_rows.cpp can link to it. For the same reason it stands
// outside the unnamed namespace.
extern constexpr kit::CommandDefinition kSshkeyAdd = {
    .Name = "sshkey-add",
    .Description = "Add a new SSH key",
    .Usage =
        "${COMMAND_NAME} sk security sshkey-add LABEL [OPTIONS]\n\t\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk security sshkey-add my_key -f ~/.ssh/id_rsa.pub --note mykey\n"
        "   This command adds the SSH key of file ~/.ssh/id_rsa.pub under the label \"my_key\" "
        "with the note \"mykey\".",
    .Flags = kSshkeyAddFlags,
    .Run = &kit::Run<SshkeyAdd>,
};

Status SshkeyAdd::Run(cmdline::Context& context) {
  if (context.NArg() != 1) {
    return Fail(kit::UsageError("Incorrect Usage: This command requires one argument."));
  }
  // Presence is tested, not content: -k with an empty value still counts as given.
  bool typed = context.IsSet("key");
  bool from_file = context.IsSet("in-file");
  if (!typed && !from_file) {
    return Fail(kit::UsageError("Incorrect Usage: either [-k] or [-f|--in-file] is required."));
  }
  // Past this check exactly one source is set, so the key below never depends on which of two
  // would win.
  if (typed && from_file) {
    return Fail(kit::UsageError("Incorrect Usage: [-k] is not allowed with [-f|--in-file]."));
  }
  std::string key = context.String("key");
  if (from_file) {
    std::string file = context.String("in-file");
    auto content = platform::ReadWholeFile(file);
    if (!content) {
      return Fail(kit::FailureError("Failed to read SSH key from file: {{.File}}.\n",
                                    {{"File", file}}, content.error()));
    }
    // The file's content goes on as read, with no trimming or format check in this command.
    key = std::move(*content);
  }
  auto added = SecurityManager.AddSSHKey(key, context.Arg(0), context.String("note"));
  if (!added) return Fail(kit::FailureError("Failed to add SSH key.\n", {}, added.error()));
  UI.Ok();
  // The fingerprint comes from the record the call returned, so it is the one reported for the new
  // key and not computed here.
  UI.Say(i18n::T("SSH key was added: ") + cells::FormatStringPointer(added->Fingerprint));
  return {};
}

}  // namespace zt::infra_plugin::commands::security
