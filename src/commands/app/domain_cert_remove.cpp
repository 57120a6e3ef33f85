// app domain-cert-remove: the certificate of a custom domain of the targeted org removed,
// after a yes; also the hidden "security cert-remove".
#include <string>

#include "api/repositories/console_repositories.h"
#include "api/repositories/repository_locator.h"
#include "commands/app/app_commands.h"
#include "commands/kit/flag_texts.h"
#include "commands/requirements.h"
#include "commands/shared_services.h"
#include "runtime/i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::app {
namespace {

using sdk::terminal::EntityNameColor;

// Asks first unless -f is given, then sends one delete request. The certificate is not looked up
// beforehand, so what happens for a domain without one is up to the repository's answer.
class CertRemove final : public Command {
 public:
  explicit CertRemove(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    const std::string domain = context.Arg(0);
    auto& ui = services_.UI();
    const runtime::i18n::Fields fields{{"Domain", EntityNameColor(domain)}};
    if (!context.Bool("f")) {
      // The " (yes/no) " ending is added after translation, so it is not part of the translated
      // text and reads the same in every language.
      auto yes = ui.Confirm(
          runtime::i18n::T(
              "Are you sure you want to remove the certificate for domain '{{.Domain}}'?", fields) +
          " (yes/no) ");
      // A failed prompt is an error, while a no is a choice: the command then ends successfully,
      // before the progress message, and leaves the certificate alone.
      if (!yes) return Fail(yes.error());
      if (!*yes) return {};
    }
    ui.Say(runtime::i18n::T("Removing certificate on domain '{{.Domain}}'...", fields));
    // The error is passed on unchanged, and the OK and the closing message are skipped, so they
    // appear only after the repository reported success.
    if (Status removed =
            services_.Locator().CertificateRepository().DeleteDomainCertificate(domain);
        !removed) {
      return removed;
    }
    ui.Ok();
    ui.Say(runtime::i18n::T("Certificate was removed from domain '{{.Domain}}'.\n", fields));
    return {};
  }

 private:
  SharedServices& services_;
};

}  // namespace

// Shared by the app command and the old "security" name, so a flag added here becomes available
// under both.
constexpr runtime::command_registry::FlagDefinition kCertRemoveFlags[] = {
    {.Name = "f", .Kind = cmdline::FlagKind::kBool, .Usage = kit::kForceDeletionUsage},
};

// The -f flag is declared in the table although the usage line does not mention it. Requiring a
// targeted org matches domain-cert-add, the other command that changes a certificate.
constexpr CommandDefinition kCertRemove = {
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

// The hidden old name in "security", with help texts of its own.
constexpr CommandDefinition kSecurityCertRemove = {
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
