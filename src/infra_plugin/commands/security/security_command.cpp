/*
 * Holds what the security commands share: the constructor that gives them the UI and the manager,
 * the removal flow, and the reading of certificate files. A table ties each file flag to the
 * record member it fills, so cert-add and cert-edit treat the same flags alike.
 */
#include "infra_plugin/commands/security/security_command.h"

#include <optional>
#include <string>

#include "infra_api/datatypes/records/Security_Certificate.h"
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/confirm.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/managers/security_manager.h"
#include "platform/files.h"

namespace zt::infra_plugin::commands::security {
namespace {

using infra_api::datatypes::Security_Certificate;

struct CertificatePart {
  std::string_view flag;
  // The member a part fills.
  infra_api::datatypes::Optional<std::string>& (*field)(Security_Certificate&);
  std::string_view failure;
};

// Rows are read in this order, and the first unreadable file decides the message. Each accessor
// returns a reference to its member, which lets one loop fill all of them.
constexpr CertificatePart kCertificateParts[] = {
    {"crt", &infra_api::datatypes::MemberToSet<&Security_Certificate::Certificate>,
     "Failed to read certificate file: {{.File}}.\n"},
    {"key", &infra_api::datatypes::MemberToSet<&Security_Certificate::PrivateKey>,
     "Failed to read private key file: {{.File}}.\n"},
    {"icc", &infra_api::datatypes::MemberToSet<&Security_Certificate::IntermediateCertificate>,
     "Failed to read intermediate certificate file: {{.File}}.\n"},
    {"csr", &infra_api::datatypes::MemberToSet<&Security_Certificate::CertificateSigningRequest>,
     "Failed to read certificate signing request file: {{.File}}.\n"},
};

}  // namespace

// The set's security manager must exist before a command is built, as it is dereferenced here.
SecurityCommand::SecurityCommand(sdk::terminal::UI& ui, kit::ManagerSet& managers)
    : UI(ui), SecurityManager(*managers.SecurityManager) {}

Status RunRemove(sdk::terminal::UI& ui, const cmdline::Context& context, const RemoveTexts& texts,
                 const std::function<Status(std::int64_t)>& remove) {
  auto id = kit::OnlyIdArgument(context, texts.id_usage);
  if (!id) return Fail(id.error());
  // The id is checked first, so a bad argument never leads to a question. The callback borrows id
  // and remove from this call and must not be kept after it returns.
  return kit::RunConfirmed(ui, context, {texts.question, texts.failure, texts.success},
                           {{"ID", *id}}, [&] { return remove(*id); });
}

Status ReadCertificateParts(const cmdline::Context& context,
                            infra_api::datatypes::Security_Certificate& certificate) {
  for (const CertificatePart& part : kCertificateParts) {
    // A flag not given leaves its member as the caller had it.
    if (!context.IsSet(part.flag)) continue;
    std::string file = context.String(part.flag);
    auto content = platform::ReadWholeFile(file);
    // Parts read earlier stay in the record on failure, so callers must drop it and not send it.
    if (!content) return Fail(kit::FailureError(part.failure, {{"File", file}}, content.error()));
    part.field(certificate) = std::move(*content);
  }
  // Notes are taken from the command line itself, not from a file, and an empty value given
  // explicitly is still stored.
  if (context.IsSet("notes")) certificate.Notes = context.String("notes");
  return {};
}

}  // namespace zt::infra_plugin::commands::security
