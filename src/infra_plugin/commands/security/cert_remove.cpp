// "sk security cert-remove": removes one certificate after a yes.
#include "infra_plugin/commands/security/security_command.h"
#include "infra_plugin/managers/security_manager.h"

namespace zt::infra_plugin::commands::security {
namespace {

// Gives the certificate wording and the manager call to RunRemove, the routine in
// security_command.cpp that reads the id and passes the rest to the kit's confirmation step.
class CertRemove final : public SecurityCommand {
 public:
  using SecurityCommand::SecurityCommand;
  Status Run(cmdline::Context& context);
};

constexpr kit::FlagDefinition kCertRemoveFlags[] = {kit::kForceFlag};

}  // namespace

extern constexpr kit::CommandDefinition kCertRemove = {
    .Name = "cert-remove",
    .Description = "Remove SSL certificate",
    .Usage =
        "${COMMAND_NAME} sk security cert-remove IDENTIFIER [OPTIONS]\n\t\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk security cert-remove 12345678\n"
        "   This command removes certificate with ID 12345678.",
    .Flags = kCertRemoveFlags,
    .Run = &kit::Run<CertRemove>,
};

Status CertRemove::Run(cmdline::Context& context) {
  // The texts are positional: id usage, question, failure, success. Failure comes before success,
  // and swapping them would compile but report each outcome with the other's message. They name
  // the id {{.ID}}, the one field RunRemove supplies.
  static constexpr RemoveTexts kTexts{
      kCertificateIdUsage,
      "This will remove SSL certificate: {{.ID}} and cannot be undone. Continue?",
      "Failed to remove SSL certificate: {{.ID}}.\n", "SSL certificate {{.ID}} was removed."};
  return RunRemove(UI, context, kTexts,
                   [&](std::int64_t id) { return SecurityManager.RemoveCertificate(id); });
}

}  // namespace zt::infra_plugin::commands::security
