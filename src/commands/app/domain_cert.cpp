// app domain-cert: the TLS certificate of a custom domain, and its intermediate
// certificates, from the console's certificate service; also the hidden "security cert".
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "api/models/console.h"
#include "api/repositories/console_repositories.h"
#include "api/repositories/repository_locator.h"
#include "commands/app/app_commands.h"
#include "commands/requirements.h"
#include "commands/shared_services.h"
#include "runtime/i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"
#include "toolkit/text.h"

namespace zt::commands::app {
namespace {

using sdk::terminal::EntityNameColor;

// True only when all nine fields are empty; a single one, such as a serial number alone, makes the
// certificate count as present. A field added to the display in AddCertificate belongs here too,
// or a certificate holding only that field would be reported as not found.
bool IsEmpty(const api::models::CertificateFields& cert) {
  return cert.Version.empty() && cert.SerialNumber.empty() && cert.SignatureAlgorithm.empty() &&
         cert.SubjectPublicKeyAlgorithm.empty() && cert.SubjectPublicKeyBitLength.empty() &&
         cert.NotBefore.empty() && cert.NotAfter.empty() && cert.Subject.empty() &&
         cert.Issuer.empty();
}

// An empty value adds no row, so a certificate with missing details shows fewer lines, not labels
// with nothing beside them. The first cell is left blank because that column is for the section
// headings.
void AddField(sdk::terminal::Table& table, std::string_view label, const std::string& value) {
  if (!value.empty()) table.Add({"", runtime::i18n::T(label), value});
}

// Attributes with a value, as name=value; std::map keeps them sorted by name.
void AddField(sdk::terminal::Table& table, std::string_view label,
              const std::map<std::string, std::string>& attributes) {
  // Collected first and joined afterwards, so that skipped attributes leave no stray separators:
  // CN=a, an empty O and OU=b become "CN=a, OU=b".
  std::vector<std::string> entries;
  for (const auto& [name, value] : attributes) {
    if (!value.empty()) entries.push_back(name + "=" + value);
  }
  // When every attribute was empty the label is left out as well, as for plain values.
  if (!entries.empty()) table.Add({"", runtime::i18n::T(label), toolkit::Join(entries, ", ")});
}

// The order of these calls is the order of the rows. The type of each field picks the overload: a
// string is shown as it is, a map as a joined list. The domain's own certificate and each
// intermediate go through here, so their sections have the same layout.
void AddCertificate(sdk::terminal::Table& table, const api::models::CertificateFields& cert) {
  AddField(table, "Version:", cert.Version);
  AddField(table, "Serial Number:", cert.SerialNumber);
  AddField(table, "Subject:", cert.Subject);
  AddField(table, "Issuer:", cert.Issuer);
  AddField(table, "Not Before:", cert.NotBefore);
  AddField(table, "Not After:", cert.NotAfter);
  AddField(table, "Signature Algorithm:", cert.SignatureAlgorithm);
  AddField(table, "Subject Public Key Algorithm:", cert.SubjectPublicKeyAlgorithm);
  AddField(table, "Subject Public Key Bit Length:", cert.SubjectPublicKeyBitLength);
}

// Fetches the certificate and its intermediates in one request, then prints them as a single
// table. Having no certificate is a normal result: it gets a message and a successful Status,
// without the OK line.
class Cert final : public Command {
 public:
  explicit Cert(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    const std::string domain = context.Arg(0);
    auto& ui = services_.UI();
    // Made once because both messages, the progress line and the not-found line, fill in the same
    // field.
    const runtime::i18n::Fields fields{{"DomainName", EntityNameColor(domain)}};
    ui.Say(runtime::i18n::T("Getting certificate info on domain '{{.DomainName}}'...", fields));
    auto cert = services_.Locator().CertificateRepository().DomainCertificate(domain);
    if (!cert) return Fail(cert.error());
    // Intermediate certificates alone are no certificate of the domain.
    if (IsEmpty(cert->Cert)) {
      ui.Say(runtime::i18n::T("No certificate was found on domain '{{.DomainName}}'.", fields));
      return {};
    }
    ui.Ok();
    // The headings are blank because the columns have no titles: the first holds section headings,
    // the second labels, the third values. Each row added must have three cells to match.
    auto table = ui.Table({"", "", ""});
    table->Add({runtime::i18n::T("Certificate:"), "", ""});
    AddCertificate(*table, cert->Cert);
    // Each intermediate gets its own heading, in the order received, and no IsEmpty test, so one
    // without any details would show as a heading alone.
    for (const api::models::CertificateFields& intermediate : cert->Intermediates) {
      table->Add({runtime::i18n::T("Intermediate Certificate:"), "", ""});
      AddCertificate(*table, intermediate);
    }
    table->Print();
    ui.Say("");
    return {};
  }

 private:
  SharedServices& services_;
};

}  // namespace

// Being logged in is enough to look at a certificate, while adding or removing one requires a
// targeted org.
constexpr CommandDefinition kCert = {
    .Metadata = {.Namespace = "app",
                 .Name = "domain-cert",
                 .Description = "List certificate info for the specified domain",
                 .Usage = "${COMMAND_NAME} app domain-cert DOMAIN"},
    .Arguments = Exactly(1),
    .Requirements = {.IsLoggedIn = true},
    .Make = &Make<Cert>,
};

// The hidden "security cert", "cert-add" and "cert-remove" are old names with help texts of
// their own, running the app commands of the same role with the same rule and requirements.
constexpr CommandDefinition kSecurityCert = {
    .Metadata = {.Namespace = "security",
                 .Name = "cert",
                 .Description = "List certificate info for the specified domain",
                 .Usage = "${COMMAND_NAME} security cert DOMAIN",
                 .Hidden = true},
    .Arguments = Exactly(1),
    .Requirements = {.IsLoggedIn = true},
    .Make = &Make<Cert>,
};

}  // namespace zt::commands::app
