// "sk security cert-edit": replaces the parts of one certificate given as files.
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/security/security_command.h"
#include "infra_plugin/commands/security/security_commands.h"
#include "infra_plugin/managers/security_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::security {
namespace {

// Builds a certificate record that holds the id and only the parts the user gave, then passes it
// to the manager. Members left unset mark what was not mentioned, so the record must start empty
// and not as a copy of the current certificate.
class CertEdit final : public SecurityCommand {
 public:
  using SecurityCommand::SecurityCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

extern constexpr kit::CommandDefinition kCertEdit = {
    .Name = "cert-edit",
    .Description = "Edit SSL certificate",
    .Usage =
        "${COMMAND_NAME} sk security cert-edit IDENTIFIER [OPTIONS]\n\t\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk security cert-edit 12345678 --key ~/example.com.key\n"
        "   This command edits certificate with ID 12345678 and updates its private key with file: "
        "~/example.com.key.",
    .Flags = kCertificateFlags,
    .Run = &kit::Run<CertEdit>,
};

Status CertEdit::Run(cmdline::Context& context) {
  auto id = kit::OnlyIdArgument(context, kCertificateIdUsage);
  if (!id) return Fail(id.error());
  // For "12345678 --key example.com.key" the record ends up with Id and PrivateKey set, and the
  // certificate, intermediate, signing request and notes unset.
  infra_api::datatypes::Security_Certificate certificate;
  certificate.Id = *id;
  // All the named files must be readable before the edit is sent; one that fails ends the command
  // with the account untouched.
  if (auto read = ReadCertificateParts(context, certificate); !read) return read;
  i18n::Fields fields{{"ID", *id}};
  if (auto edited = SecurityManager.EditCertificate(certificate); !edited) {
    return Fail(
        kit::FailureError("Failed to edit SSL certificate: {{.ID}}.\n", fields, edited.error()));
  }
  UI.Ok();
  UI.Say(i18n::T("SSL certificate {{.ID}} was updated.", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::security
