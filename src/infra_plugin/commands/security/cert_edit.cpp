#include "infra_plugin/commands/command_steps.h"
#include "infra_plugin/commands/security/security.h"
#include "infra_plugin/commands/security/security_common.h"
#include "infra_plugin/managers/security/security_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::security {

Status CertEditCommand::Run(cmdline::Context& context) {
  auto id = OnlyIdArgument(context, kCertificateIdUsage);
  if (!id) return Fail(id.error());
  infra_api::datatypes::Security_Certificate certificate;
  certificate.Id = *id;
  if (auto read = ReadCertificateParts(context, certificate); !read) return read;
  i18n::Fields fields{{"ID", *id}};
  if (auto edited = SecurityManager.EditCertificate(certificate); !edited) {
    return Fail(FailureError("Failed to edit SSL certificate: {{.ID}}.\n", fields, edited.error()));
  }
  UI.Ok();
  UI.Say(i18n::T("SSL certificate {{.ID}} was updated.", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::security
