// "sk security cert-add": uploads a certificate and its key, read from files.
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/security/security_command.h"
#include "infra_plugin/commands/security/security_commands.h"
#include "infra_plugin/managers/security_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::security {
namespace {

// Checks that both required files were named, reads them into a fresh certificate record and sends
// it to the security manager. The reading is shared with cert-edit, which has no required parts,
// so the requirement is enforced here.
class CertAdd final : public SecurityCommand {
 public:
  using SecurityCommand::SecurityCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

extern constexpr kit::CommandDefinition kCertAdd = {
    .Name = "cert-add",
    .Description = "Add and upload SSL certificate details",
    .Usage =
        "${COMMAND_NAME} sk security cert-add [OPTIONS]\n\t\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk security cert-add --crt ~/example.com.crt --key ~/example.com.key\n"
        "   This command adds certificate file: ~/example.com.crt and private key file: "
        "~/example.com.key for domain example.com.",
    .Flags = kCertificateFlags,
    .Run = &kit::Run<CertAdd>,
};

Status CertAdd::Run(cmdline::Context& context) {
  // Tests the value rather than whether the flag was set, so an explicit empty --crt is refused as
  // well, before any file is opened.
  if (context.String("crt").empty()) {
    return Fail(kit::UsageError("Incorrect Usage: [--crt] certificate file is required."));
  }
  if (context.String("key").empty()) {
    return Fail(kit::UsageError("Incorrect Usage: [--key] private key file is required."));
  }
  infra_api::datatypes::Security_Certificate certificate;
  // The status is passed on as it is, because ReadCertificateParts has already worded the failure
  // for the file concerned.
  if (auto read = ReadCertificateParts(context, certificate); !read) return read;
  auto added = SecurityManager.AddCertificate(certificate);
  if (!added) return Fail(kit::FailureError("Failed to add certificate.\n", {}, added.error()));
  UI.Ok();
  // The common name comes from the manager's reply. The record sent never had one set here, so it
  // could not supply the name.
  UI.Say(i18n::T("SSL certificate for {{.CommonName}} was added.",
                 {{"CommonName", cells::FormatStringPointer(added->CommonName)}}));
  return {};
}

}  // namespace zt::infra_plugin::commands::security
