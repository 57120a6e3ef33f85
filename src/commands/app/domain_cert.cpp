#include "commands/app/domain_cert.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "api/models/console.h"
#include "api/repositories/console_repositories.h"
#include "api/repositories/repository_locator.h"
#include "commands/kit/flag_texts.h"
#include "commands/kit/requirements.h"
#include "commands/shared_services.h"
#include "platform/files.h"
#include "runtime/core_i18n/i18n.h"
#include "runtime/error_kinds/errors.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"
#include "toolkit/text.h"

namespace zt::commands::app {
namespace {

using sdk::terminal::EntityNameColor;

// The console wants file contents and the password as standard base64 with padding, on
// one line.
std::string Base64(std::string_view bytes) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve(4 * ((bytes.size() + 2) / 3));
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    unsigned n = static_cast<unsigned char>(bytes[i]) << 16 |
                 static_cast<unsigned char>(bytes[i + 1]) << 8 |
                 static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[n >> 18 & 63];
    out += kAlphabet[n >> 12 & 63];
    out += kAlphabet[n >> 6 & 63];
    out += kAlphabet[n & 63];
  }
  if (std::size_t left = bytes.size() - i; left > 0) {
    unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
    if (left == 2) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kAlphabet[n >> 18 & 63];
    out += kAlphabet[n >> 12 & 63];
    out += left == 2 ? kAlphabet[n >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}

bool IsEmpty(const models::CertificateFields& cert) {
  return cert.Version.empty() && cert.SerialNumber.empty() && cert.SignatureAlgorithm.empty() &&
         cert.SubjectPublicKeyAlgorithm.empty() && cert.SubjectPublicKeyBitLength.empty() &&
         cert.NotBefore.empty() && cert.NotAfter.empty() && cert.Subject.empty() &&
         cert.Issuer.empty();
}

void AddField(sdk::terminal::Table& table, std::string_view label, const std::string& value) {
  if (!value.empty()) table.Add({"", i18n::T(label), value});
}

// Attributes with a value, as name=value; std::map keeps them sorted by name.
void AddField(sdk::terminal::Table& table, std::string_view label,
              const std::map<std::string, std::string>& attributes) {
  std::vector<std::string> entries;
  for (const auto& [name, value] : attributes) {
    if (!value.empty()) entries.push_back(name + "=" + value);
  }
  if (!entries.empty()) table.Add({"", i18n::T(label), toolkit::Join(entries, ", ")});
}

void AddCertificate(sdk::terminal::Table& table, const models::CertificateFields& cert) {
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

class Cert final : public Command {
 public:
  explicit Cert(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    const std::string domain = context.Arg(0);
    auto& ui = services_.UI();
    const i18n::Fields fields{{"DomainName", EntityNameColor(domain)}};
    ui.Say(i18n::T("Getting certificate info on domain '{{.DomainName}}'...", fields));
    auto cert = services_.Locator().CertificateRepository().DomainCertificate(domain);
    if (!cert) return Fail(cert.error());
    // Intermediate certificates alone are no certificate of the domain.
    if (IsEmpty(cert->Cert)) {
      ui.Say(i18n::T("No certificate was found on domain '{{.DomainName}}'.", fields));
      return {};
    }
    ui.Ok();
    auto table = ui.Table({"", "", ""});
    table->Add({i18n::T("Certificate:"), "", ""});
    AddCertificate(*table, cert->Cert);
    for (const models::CertificateFields& intermediate : cert->Intermediates) {
      table->Add({i18n::T("Intermediate Certificate:"), "", ""});
      AddCertificate(*table, intermediate);
    }
    table->Print();
    ui.Say("");
    return {};
  }

 private:
  SharedServices& services_;
};

// The file's bytes as base64; a path that cannot be looked at is "missing", one that
// cannot be read (a directory, no permission) is "could not open".
Result<std::string> ReadFileBase64(const std::string& path) {
  const i18n::Fields fields{{"FileName", EntityNameColor(path)}};
  if (!platform::PathExists(path)) {
    return Fail(i18n::T("File '{{.FileName}}' does not exist.", fields));
  }
  auto content = platform::ReadWholeFile(path);
  if (!content || platform::IsDirectory(path)) {
    return Fail(
        i18n::T("Could not open '{{.FileName}}'. Check your permission and try again.", fields));
  }
  return Base64(*content);
}

class CertAdd final : public Command {
 public:
  explicit CertAdd(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    models::CertificateParams params;
    params.Domain = context.Arg(0);
    // The key is asked for, and read, before the certificate.
    const std::string key_file = context.String("k");
    if (key_file.empty()) return Fail(i18n::T("Private key file must be provided."));
    auto key = ReadFileBase64(key_file);
    if (!key) return Fail(key.error());
    params.PrivateKey = std::move(*key);

    const std::string cert_file = context.String("c");
    if (cert_file.empty()) return Fail(i18n::T("Certificate file must be provided."));
    auto cert = ReadFileBase64(cert_file);
    if (!cert) return Fail(cert.error());
    params.Certificate = std::move(*cert);

    params.Password = Base64(context.String("p"));
    if (const std::string file = context.String("i"); !file.empty()) {
      auto intermediate = ReadFileBase64(file);
      if (!intermediate) return Fail(intermediate.error());
      params.IntermediateCertificate = std::move(*intermediate);
    }
    if (const std::string file = context.String("t"); !file.empty()) {
      auto trust_store = ReadFileBase64(file);
      if (!trust_store) return Fail(trust_store.error());
      params.TrustStore = std::move(*trust_store);
      params.ClientVerification = true;
    }

    auto& ui = services_.UI();
    const i18n::Fields fields{{"Domain", EntityNameColor(params.Domain)}};
    ui.Say(i18n::T("Uploading certificate to domain '{{.Domain}}'...", fields));
    if (Status added = services_.Locator().CertificateRepository().AddDomainCertificate(params);
        !added) {
      return added;
    }
    ui.Ok();
    ui.Say(i18n::T("Certificate was uploaded to domain '{{.Domain}}'.\n", fields));
    return {};
  }

 private:
  SharedServices& services_;
};

class CertRemove final : public Command {
 public:
  explicit CertRemove(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    const std::string domain = context.Arg(0);
    auto& ui = services_.UI();
    const i18n::Fields fields{{"Domain", EntityNameColor(domain)}};
    if (!context.Bool("f")) {
      auto yes = ui.Confirm(
          i18n::T("Are you sure you want to remove the certificate for domain '{{.Domain}}'?",
                  fields) +
          " (yes/no) ");
      if (!yes) return Fail(yes.error());
      if (!*yes) return {};
    }
    ui.Say(i18n::T("Removing certificate on domain '{{.Domain}}'...", fields));
    if (Status removed =
            services_.Locator().CertificateRepository().DeleteDomainCertificate(domain);
        !removed) {
      return removed;
    }
    ui.Ok();
    ui.Say(i18n::T("Certificate was removed from domain '{{.Domain}}'.\n", fields));
    return {};
  }

 private:
  SharedServices& services_;
};

}  // namespace

constexpr CommandDefinition kCert = {
    .Position = 83,
    .Metadata = {.Namespace = "app",
                 .Name = "domain-cert",
                 .Description = "List certificate info for the specified domain",
                 .Usage = "${COMMAND_NAME} app domain-cert DOMAIN"},
    .Arguments = Exactly(1),
    .Requirements = {.IsLoggedIn = true},
    .Make = &Make<Cert>,
};

constexpr command_registry::FlagDefinition kCertAddFlags[] = {
    {.Name = "c", .Kind = cmdline::FlagKind::kString, .Usage = "Certificate file location"},
    {.Name = "k", .Kind = cmdline::FlagKind::kString, .Usage = "Private key file location"},
    {.Name = "p", .Kind = cmdline::FlagKind::kString, .Usage = "Password for the key file"},
    {.Name = "i",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Intermediate certificate file location"},
    {.Name = "t", .Kind = cmdline::FlagKind::kString, .Usage = "Trust store file location"},
};

constexpr CommandDefinition kCertAdd = {
    .Position = 84,
    .Metadata = {.Namespace = "app",
                 .Name = "domain-cert-add",
                 .Description = "Add certificate to the specified domain in current organization",
                 .Usage =
                     "${COMMAND_NAME} app domain-cert-add DOMAIN -c CERT_FILE -k PRIVATE_KEY_FILE "
                     "[-p PASSWORD] [-i INTERMEDIATE_CERT_FILE] [-t TRUST_STORE_FILE]",
                 .Flags = kCertAddFlags},
    .Arguments = Exactly(1),
    .Requirements = {.OrgTargeted = true},
    .Make = &Make<CertAdd>,
};

constexpr command_registry::FlagDefinition kCertRemoveFlags[] = {
    {.Name = "f", .Kind = cmdline::FlagKind::kBool, .Usage = kit::kForceDeletionUsage},
};

constexpr CommandDefinition kCertRemove = {
    .Position = 85,
    .Metadata = {.Namespace = "app",
                 .Name = "domain-cert-remove",
                 .Description =
                     "Remove certificate from the specified domain in current organization",
                 .Usage = "${COMMAND_NAME} app domain-cert-remove DOMAIN",
                 .Flags = kCertRemoveFlags},
    .Arguments = Exactly(1),
    .Requirements = {.OrgTargeted = true},
    .Make = &Make<CertRemove>,
};

// The hidden "security cert", "cert-add" and "cert-remove": old names with help texts of
// their own, running the app commands of the same role with the same rule and requirements.

constexpr CommandDefinition kSecurityCert = {
    .Position = 126,
    .Metadata = {.Namespace = "security",
                 .Name = "cert",
                 .Description = "List certificate info for the specified domain",
                 .Usage = "${COMMAND_NAME} security cert DOMAIN",
                 .Hidden = true},
    .Arguments = Exactly(1),
    .Requirements = {.IsLoggedIn = true},
    .Make = &Make<Cert>,
};

constexpr command_registry::FlagDefinition kSecurityCertAddFlags[] = {
    {.Name = "k", .Kind = cmdline::FlagKind::kString, .Usage = "Private key file location"},
    {.Name = "c", .Kind = cmdline::FlagKind::kString, .Usage = "Certificate file location"},
    {.Name = "p", .Kind = cmdline::FlagKind::kString, .Usage = "Password for the certificate"},
    {.Name = "i",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Intermediate certificate file location"},
    {.Name = "t", .Kind = cmdline::FlagKind::kString, .Usage = "Trust store file location"},
};

constexpr CommandDefinition kSecurityCertAdd = {
    .Position = 127,
    .Metadata = {.Namespace = "security",
                 .Name = "cert-add",
                 .Description = "Add certificate to the specified domain in current organization",
                 .Usage =
                     "${COMMAND_NAME} security cert-add DOMAIN -k PRIVATE_KEY_FILE -c CERT_FILE "
                     "[-p PASSWORD] [-i INTERMEDIATE_CERT_FILE] [-t TRUST_STORE_FILE]",
                 .Flags = kSecurityCertAddFlags,
                 .Hidden = true},
    .Arguments = Exactly(1),
    .Requirements = {.OrgTargeted = true},
    .Make = &Make<CertAdd>,
};

constexpr CommandDefinition kSecurityCertRemove = {
    .Position = 128,
    .Metadata = {.Namespace = "security",
                 .Name = "cert-remove",
                 .Description =
                     "Remove certificate from the specified domain in current organization",
                 .Usage = "${COMMAND_NAME} security cert-remove DOMAIN",
                 .Flags = kCertRemoveFlags,
                 .Hidden = true},
    .Arguments = Exactly(1),
    .Requirements = {.OrgTargeted = true},
    .Make = &Make<CertRemove>,
};

}  // namespace zt::commands::app
