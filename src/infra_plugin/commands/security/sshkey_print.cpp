// "sk security sshkey-print": one SSH key, its public key written to a file when asked.
#include "cmdline/app.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/security/security_command.h"
#include "infra_plugin/i18n/i18n.h"
#include "infra_plugin/managers/security_manager.h"
#include "platform/output_file.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::security {
namespace {

class SshkeyPrint final : public SecurityCommand {
 public:
  using SecurityCommand::SecurityCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

// Optional: without it the command only prints the table.
constexpr kit::FlagDefinition kSshkeyPrintFlags[] = {
    {kString, "f,out-file", "The public SSH key will be written to this file"},
};

}  // namespace

// External linkage, by way of extern, is what lets the command table refer to this constant from
// another file.
extern constexpr kit::CommandDefinition kSshkeyPrint = {
    .Name = "sshkey-print",
    .Description = "Prints out an SSH key to the screen",
    .Usage =
        "${COMMAND_NAME} sk security sshkey-print IDENTIFIER [OPTIONS]\n\t\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk security sshkey-print 12345678 -f ~/mykey.pub\n"
        "   This command shows the ID, label and notes of SSH key with ID 12345678 and writes "
        "its public key to file ~/mykey.pub.",
    .Flags = kSshkeyPrintFlags,
    .Run = &kit::Run<SshkeyPrint>,
};

namespace {

// A public key: written in place like any output file, so a pipe or a device takes it too.
Status WritePublicKey(const std::string& file, const std::string& key) {
  // Any earlier content of the file is dropped at this point, before the key is written. Mode 0644
  // lets the owner read and write and others read; it is suitable for a public key.
  auto out = platform::OutputFile::CreateTruncated(file, 0644);
  if (!out) return Fail(out.error());
  // A failed write is returned at once, so its error is the one reported and not a later one from
  // closing.
  if (auto written = (*out)->Write(key); !written) return written;
  // The result of closing is returned too, because some write errors only show up when a file is
  // closed.
  return (*out)->Close();
}

}  // namespace

// Its failures end with exit code 1, the API's too.
Status SshkeyPrint::Run(cmdline::Context& context) {
  auto id = kit::OnlyIdArgument(context, kKeyIdUsage);
  if (!id) return Fail(id.error());
  auto key = SecurityManager.GetSSHKey(*id);
  if (!key) {
    // Builds the exit error directly: the translated line, then the API's own text, then the exit
    // code. The line feed in the first part keeps the two on separate lines.
    return Fail(cmdline::NewExitError(
        i18n::T("Failed to get SSH Key {{.KeyID}}.\n", {{"KeyID", *id}}) + key.error().message(),
        1));
  }
  // Tests the value and not whether the flag was set, so an empty --out-file writes nothing. The
  // file comes before the table: if writing fails, the command ends without printing any details.
  if (std::string file = context.String("out-file"); !file.empty()) {
    // The key's text is written exactly as formatted, with no line feed added.
    if (auto written = WritePublicKey(file, cells::FormatStringPointer(key->Key)); !written) {
      return Fail(cmdline::NewExitError(
          i18n::T("Failed to write SSH key to file: {{.File}}.\n", {{"File", file}}) +
              written.error().message(),
          1));
    }
  }
  // The public key itself is left out of the table; it is had only through --out-file.
  auto table = UI.Table({i18n::T("Name"), i18n::T("Value")});
  table->Add({i18n::T("ID"), cells::FormatIntPointer(key->Id)});
  table->Add({i18n::T("Label"), cells::FormatStringPointer(key->Label)});
  table->Add({i18n::T("Notes"), cells::FormatStringPointer(key->Notes)});
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::security
