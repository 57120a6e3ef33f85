// "sk security cert-download": writes one certificate's parts into files named after it.
#include <optional>
#include <string>

#include "cmdline/app.h"
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/security/security_command.h"
#include "infra_plugin/managers/security_manager.h"
#include "platform/replacing_file.h"
#include "sdk/terminal/ui.h"
#include "toolkit/text.h"

namespace zt::infra_plugin::commands::security {
namespace {

class CertDownload final : public SecurityCommand {
 public:
  using SecurityCommand::SecurityCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

extern constexpr kit::CommandDefinition kCertDownload = {
    .Name = "cert-download",
    .Description = "Download SSL certificate and key files",
    .Usage =
        "${COMMAND_NAME} sk security cert-download IDENTIFIER\n\t\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk security cert-download 12345678\n"
        "   This command downloads four files to the current directory for certificate with ID "
        "12345678: certificate, certificate signing request, intermediate certificate and "
        "private key.",
    .Run = &kit::Run<CertDownload>,
};

namespace {

using infra_api::datatypes::Security_Certificate;

struct DownloadedPart {
  std::string_view extension;
  // The member a part holds.
  const infra_api::datatypes::Optional<std::string>& (*field)(const Security_Certificate&);
  bool always;  // false: only when the reply holds the field
  unsigned mode;
  platform::ModeRule rule;
  std::string_view failure;  // ends with a line feed; the reason follows
  std::string_view missing;  // the reason when the reply lacks the field
};

// The private key is for its owner alone, whatever the umask or an old file said.
constexpr DownloadedPart kParts[] = {
    {".crt", &infra_api::datatypes::MemberValue<&Security_Certificate::Certificate>, true, 0644,
     platform::ModeRule::kLessUmask, "Failed to write certificate to file: {{.File}}.\n",
     "the reply holds no certificate"},
    {".key", &infra_api::datatypes::MemberValue<&Security_Certificate::PrivateKey>, true, 0600,
     platform::ModeRule::kExact, "Failed to write private key to file: {{.File}}.\n",
     "the reply holds no private key"},
    {".icc", &infra_api::datatypes::MemberValue<&Security_Certificate::IntermediateCertificate>,
     false, 0644, platform::ModeRule::kLessUmask,
     "Failed to write intermediate certificate to file: {{.File}}.\n", ""},
    {".csr", &infra_api::datatypes::MemberValue<&Security_Certificate::CertificateSigningRequest>,
     false, 0644, platform::ModeRule::kLessUmask,
     "Failed to write certificate signing request to file: {{.File}}.\n", ""},
};

// The reason a common name cannot name a file in the working directory, or nothing.
std::optional<std::string> RefusedCommonName(const std::optional<std::string>& common_name) {
  if (!common_name || common_name->empty()) return i18n::T("the certificate has no common name");
  if (common_name->find_first_of(std::string_view("/\\\0", 3)) != std::string::npos) {
    return i18n::T("the common name is not a plain file name");
  }
  return std::nullopt;
}

}  // namespace

// Every file is tried; the failures are told together.
Status CertDownload::Run(cmdline::Context& context) {
  auto id = kit::OnlyIdArgument(context, kCertificateIdUsage);
  if (!id) return Fail(id.error());
  auto certificate = SecurityManager.GetCertificate(*id);
  if (!certificate) {
    return Fail(kit::FailureError("Failed to get SSL certificate: {{.ID}}.\n", {{"ID", *id}},
                                  certificate.error()));
  }
  std::optional<std::string> refused = RefusedCommonName(certificate->CommonName);
  std::vector<std::string> failures;
  for (const DownloadedPart& part : kParts) {
    const infra_api::datatypes::Optional<std::string>& content = part.field(*certificate);
    if (!part.always && !content) continue;
    std::string file = certificate->CommonName.value_or("") + std::string(part.extension);
    std::string reason;
    if (refused) {
      reason = *refused;
    } else if (!content) {
      reason = i18n::T(part.missing);
    } else if (auto written = platform::ReplaceFile(file, *content, part.mode, part.rule);
               !written) {
      reason = written.error().message();
    } else {
      continue;
    }
    failures.push_back(i18n::T(part.failure, {{"File", file}}) + reason);
  }
  if (!failures.empty()) {
    return Fail(cmdline::NewExitError(toolkit::Join(failures, "\n"), 2));
  }
  UI.Ok();
  UI.Say(i18n::T("SSL certificate files are downloaded."));
  return {};
}

}  // namespace zt::infra_plugin::commands::security
