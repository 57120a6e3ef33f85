#include "infra_plugin/commands/security/security.h"
#include "infra_plugin/commands/security/security_common.h"
#include "infra_plugin/managers/security/security_manager.h"

namespace zt::infra_plugin::commands::security {

Status CertRemoveCommand::Run(cmdline::Context& context) {
  static constexpr RemoveTexts kTexts{
      kCertificateIdUsage,
      "This will remove SSL certificate: {{.ID}} and cannot be undone. Continue?",
      "Failed to remove SSL certificate: {{.ID}}.\n", "SSL certificate {{.ID}} was removed."};
  return RunRemove(UI, context, kTexts,
                   [&](std::int64_t id) { return SecurityManager.RemoveCertificate(id); });
}

}  // namespace zt::infra_plugin::commands::security
