// The hidden "security cert", "cert-add" and "cert-remove": old names with help texts of
// their own, each running a new object of the app command of the same role.
#include "commands/security/certs.h"

#include "commands/app/domain_cert.h"
#include "runtime/core_i18n/i18n.h"

namespace zt::commands::security {
namespace {

// Each runs a new object of the app command of the same role, with the same argument rule
// and requirements.
template <const CommandSpec& AppCommand>
std::unique_ptr<Command> MakeAppCommand(SharedServices& services, const CommandSpec&) {
  // The unnamed parameter is the security definition the caller was reached through. It is
  // ignored, and AppCommand is passed instead, so the new object is given the app command's own
  // definition. As a template argument AppCommand fixes the target at compile time, which gives
  // each instance the plain function signature that Make expects.
  return AppCommand.Make(services, AppCommand);
}

}  // namespace

// A login is enough to list a certificate, whereas the two commands that change one need a
// targeted organisation.
constexpr CommandSpec kCert = {
    .Position = 126,
    .Metadata = {.Namespace = "security",
                 .Name = "cert",
                 .Description = "List certificate info for the specified domain",
                 .Usage = "${COMMAND_NAME} security cert DOMAIN",
                 .Hidden = true},
    .Arguments = Exactly(1),
    .Requirements = {.IsLoggedIn = true},
    .Make = &MakeAppCommand<app::kCert>,
};

// The usage of cert-add shows k and c without brackets and the other three as optional; this table
// itself marks none of them as required.
constexpr command_registry::FlagSpec kCertAddFlags[] = {
    {.Name = "k", .Kind = cmdline::FlagKind::kString, .Usage = "Private key file location"},
    {.Name = "c", .Kind = cmdline::FlagKind::kString, .Usage = "Certificate file location"},
    {.Name = "p", .Kind = cmdline::FlagKind::kString, .Usage = "Password for the certificate"},
    {.Name = "i",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Intermediate certificate file location"},
    {.Name = "t", .Kind = cmdline::FlagKind::kString, .Usage = "Trust store file location"},
};

// The positions run 126, 127, 128, in the order in which Rows() lists the three commands.
constexpr CommandSpec kCertAdd = {
    .Position = 127,
    .Metadata = {.Namespace = "security",
                 .Name = "cert-add",
                 .Description = "Add certificate to the specified domain in current organization",
                 .Usage =
                     "${COMMAND_NAME} security cert-add DOMAIN -k PRIVATE_KEY_FILE -c CERT_FILE "
                     "[-p PASSWORD] [-i INTERMEDIATE_CERT_FILE] [-t TRUST_STORE_FILE]",
                 .Flags = kCertAddFlags,
                 .Hidden = true},
    .Arguments = Exactly(1),
    .Requirements = {.OrgTargeted = true},
    .Make = &MakeAppCommand<app::kCertAdd>,
};

// A boolean flag, unlike the string flags of cert-add, so no value follows it.
constexpr command_registry::FlagSpec kCertRemoveFlags[] = {
    {.Name = "f", .Kind = cmdline::FlagKind::kBool, .Usage = "Force deletion without confirmation"},
};

// The domain is the one positional argument.
constexpr CommandSpec kCertRemove = {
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
    .Make = &MakeAppCommand<app::kCertRemove>,
};

}  // namespace zt::commands::security
