// app domain-cert-add: a certificate, its private key and optionally an intermediate
// certificate and a trust store uploaded for a custom domain of the targeted org; also the
// hidden "security cert-add".
#include <string>
#include <string_view>
#include <utility>

#include "api/models/console.h"
#include "api/repositories/console_repositories.h"
#include "api/repositories/repository_locator.h"
#include "commands/app/app_commands.h"
#include "commands/requirements.h"
#include "commands/shared_services.h"
#include "platform/files.h"
#include "runtime/i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::app {
namespace {

using sdk::terminal::EntityNameColor;

// The console wants file contents and the password as standard base64 with padding, on
// one line.
std::string Base64(std::string_view bytes) {
  // Indexed with 6-bit values from 0 to 63, so the order of the characters is the encoding itself.
  // The last two, + and /, mark the standard alphabet as opposed to the URL-safe one.
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Every started group of three bytes gives four characters: 4 bytes make (4 + 2) / 3 = 2 groups,
  // so 8 characters. This is the exact final length, and the string need not grow while it is
  // filled.
  out.reserve(4 * ((bytes.size() + 2) / 3));
  std::size_t i = 0;
  // Handles whole groups of three only. The test is written as i + 2 < size, not i < size - 2,
  // because the size is unsigned and would wrap round for inputs shorter than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    // The casts matter where char is signed: a byte of 0x80 or more would otherwise widen to a
    // negative number and set bits belonging to its neighbours. "Man" packs into 0x4D616E and
    // comes out as "TWFu".
    unsigned n = static_cast<unsigned char>(bytes[i]) << 16 |
                 static_cast<unsigned char>(bytes[i + 1]) << 8 |
                 static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[n >> 18 & 63];
    out += kAlphabet[n >> 12 & 63];
    out += kAlphabet[n >> 6 & 63];
    out += kAlphabet[n & 63];
  }
  // One or two bytes may remain; the bits they do not fill stay zero. "Ma" gives "TWE=" and "M"
  // gives "TQ==". When the length is a multiple of three, or the input is empty, nothing is left
  // and no padding is added.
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

// The file's bytes as base64; a path that cannot be looked at is "missing", one that
// cannot be read (a directory, no permission) is "could not open".
Result<std::string> ReadFileBase64(const std::string& path) {
  const runtime::i18n::Fields fields{{"FileName", EntityNameColor(path)}};
  // Tested before reading so that a mistyped path gets a message of its own and not the advice to
  // check permissions.
  if (!platform::PathExists(path)) {
    return Fail(runtime::i18n::T("File '{{.FileName}}' does not exist.", fields));
  }
  auto content = platform::ReadWholeFile(path);
  // A successful read is not taken as proof of a regular file: a directory is turned away even if
  // reading it reported no error.
  if (!content || platform::IsDirectory(path)) {
    return Fail(runtime::i18n::T(
        "Could not open '{{.FileName}}'. Check your permission and try again.", fields));
  }
  return Base64(*content);
}

// All local input is read and encoded before the one upload request, so a missing or unreadable
// file ends the command before anything is sent. The files are taken in a fixed order: key,
// certificate, intermediate, trust store. With several bad paths only the first in that order is
// reported.
class CertAdd final : public Command {
 public:
  explicit CertAdd(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    api::models::CertificateParams params;
    params.Domain = context.Arg(0);
    // The key is asked for, and read, before the certificate.
    const std::string key_file = context.String("k");
    // The key is required by this test and not by the flag definition, so leaving out -k and
    // giving it an empty value end in the same message. The certificate is treated likewise.
    if (key_file.empty()) return Fail(runtime::i18n::T("Private key file must be provided."));
    auto key = ReadFileBase64(key_file);
    if (!key) return Fail(key.error());
    params.PrivateKey = std::move(*key);

    const std::string cert_file = context.String("c");
    if (cert_file.empty()) return Fail(runtime::i18n::T("Certificate file must be provided."));
    auto cert = ReadFileBase64(cert_file);
    if (!cert) return Fail(cert.error());
    params.Certificate = std::move(*cert);

    // Without -p this encodes an empty string to an empty string, so the field needs no special
    // case.
    params.Password = Base64(context.String("p"));
    // Optional: when the path is empty the field is left as it was constructed. A path that is
    // given must be readable, though, or the whole command fails.
    if (const std::string file = context.String("i"); !file.empty()) {
      auto intermediate = ReadFileBase64(file);
      if (!intermediate) return Fail(intermediate.error());
      params.IntermediateCertificate = std::move(*intermediate);
    }
    if (const std::string file = context.String("t"); !file.empty()) {
      auto trust_store = ReadFileBase64(file);
      if (!trust_store) return Fail(trust_store.error());
      params.TrustStore = std::move(*trust_store);
      // Client verification has no flag of its own; naming a trust store is what turns it on, and
      // only after that file has been read.
      params.ClientVerification = true;
    }

    auto& ui = services_.UI();
    const runtime::i18n::Fields fields{{"Domain", EntityNameColor(params.Domain)}};
    ui.Say(runtime::i18n::T("Uploading certificate to domain '{{.Domain}}'...", fields));
    // The repository's error is returned as it is. The files were dealt with above, so a failure
    // at this point comes from the upload call.
    if (Status added = services_.Locator().CertificateRepository().AddDomainCertificate(params);
        !added) {
      return added;
    }
    ui.Ok();
    ui.Say(runtime::i18n::T("Certificate was uploaded to domain '{{.Domain}}'.\n", fields));
    return {};
  }

 private:
  SharedServices& services_;
};

}  // namespace

// Run looks these up by name, so their order affects only how they are listed. The "security"
// command has a table of its own because its order and its text for -p differ.
constexpr runtime::command_registry::FlagDefinition kCertAddFlags[] = {
    {.Name = "c", .Kind = cmdline::FlagKind::kString, .Usage = "Certificate file location"},
    {.Name = "k", .Kind = cmdline::FlagKind::kString, .Usage = "Private key file location"},
    {.Name = "p", .Kind = cmdline::FlagKind::kString, .Usage = "Password for the key file"},
    {.Name = "i",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Intermediate certificate file location"},
    {.Name = "t", .Kind = cmdline::FlagKind::kString, .Usage = "Trust store file location"},
};

// Neither -c nor -k appears in brackets in the usage, matching the two tests in Run that insist on
// them.
constexpr CommandDefinition kCertAdd = {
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

// The hidden old name in "security", with help texts of its own.
constexpr runtime::command_registry::FlagDefinition kSecurityCertAddFlags[] = {
    {.Name = "k", .Kind = cmdline::FlagKind::kString, .Usage = "Private key file location"},
    {.Name = "c", .Kind = cmdline::FlagKind::kString, .Usage = "Certificate file location"},
    {.Name = "p", .Kind = cmdline::FlagKind::kString, .Usage = "Password for the certificate"},
    {.Name = "i",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Intermediate certificate file location"},
    {.Name = "t", .Kind = cmdline::FlagKind::kString, .Usage = "Trust store file location"},
};

// Makes the same CertAdd as the app command, so only the texts and the flag table are separate; a
// change in Run applies to both names.
constexpr CommandDefinition kSecurityCertAdd = {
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

}  // namespace zt::commands::app
