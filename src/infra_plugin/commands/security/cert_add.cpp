#include "infra_plugin/commands/command_steps.h"
#include "infra_plugin/commands/security/security.h"
#include "infra_plugin/commands/security/security_common.h"
#include "infra_plugin/managers/security/security_manager.h"
#include "infra_plugin/utils/formatters.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::security {

Status CertAddCommand::Run(cmdline::Context& context) {
  if (context.String("crt").empty()) {
    return Fail(UsageError("Incorrect Usage: [--crt] certificate file is required."));
  }
  if (context.String("key").empty()) {
    return Fail(UsageError("Incorrect Usage: [--key] private key file is required."));
  }
  infra_api::datatypes::Security_Certificate certificate;
  if (auto read = ReadCertificateParts(context, certificate); !read) return read;
  auto added = SecurityManager.AddCertificate(certificate);
  if (!added) return Fail(FailureError("Failed to add certificate.\n", {}, added.error()));
  UI.Ok();
  UI.Say(i18n::T("SSL certificate for {{.CommonName}} was added.",
                 {{"CommonName", utils::FormatStringPointer(added->CommonName)}}));
  return {};
}

}  // namespace zt::infra_plugin::commands::security
