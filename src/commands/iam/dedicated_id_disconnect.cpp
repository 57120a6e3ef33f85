// iam dedicated-id-disconnect: the link between the public login and the dedicated user cut,
// then the session logged out.
#include "api/repositories/repository_locator.h"
#include "commands/command.h"
#include "commands/iam/iam_commands.h"
#include "commands/kit/confirm.h"
#include "commands/requirements.h"
#include "commands/shared_services.h"
#include "runtime/i18n/i18n.h"
#include "sdk/authentication/uaa_repository.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::iam {
namespace {

using sdk::terminal::EntityNameColor;

// Asks first unless forced, then cuts the link at the service, and clears the local session last.
class DedicatedIDDisconnect final : public Command {
 public:
  explicit DedicatedIDDisconnect(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    // Bound as a reference, so that ClearSession below acts on the shared configuration and not on
    // a copy.
    auto& config = services_.Config();
    sdk::terminal::UI& ui = services_.UI();
    // Used only in the texts; the request itself identifies the session by its UAA token.
    const std::string user = EntityNameColor(config.UserEmail());
    // Looked up by the long name, while the flag is declared below as "force, f".
    if (!context.Bool("force")) {
      auto yes = ui.Confirm(
          runtime::i18n::T("Do you really want to disconnect {{.User}} from public Qeltid? (Y/N)",
                           {{"User", user}}));
      // Two different outcomes are told apart here: a question that could not be asked or answered
      // is an error, whereas a plain no is a normal end.
      if (!yes) return Fail(yes.error());
      if (!*yes) {
        ui.Say(kit::CancelledByUserText());
        // Declining counts as success, and neither the link nor the session has been touched.
        return {};
      }
    }
    ui.Say(runtime::i18n::T("Disconnecting dedicated user {{.User}} from public Qeltid...",
                            {{"User", user}}));
    // The session is cleared only once the service has agreed.
    if (Status done = services_.Locator().UAARepository().DisconnectIAM(config.UAAToken()); !done) {
      return done;
    }
    // Confirms the disconnection alone; the second Ok below belongs to the logout.
    ui.Ok();
    ui.Say("");
    ui.Say(runtime::i18n::T("Logging out..."));
    // Must stay after the request, which needs the UAA token from this session. If the service
    // refuses, the early return above leaves the user logged in.
    config.ClearSession();
    ui.Ok();
    return {};
  }

 private:
  SharedServices& services_;
};

}  // namespace

constexpr runtime::command_registry::FlagDefinition kDedicatedIDDisconnectFlags[] = {
    {.Name = "force, f",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Force disconnect without confirmation"},
};

constexpr CommandDefinition kDedicatedIDDisconnect = {
    .Metadata = {.Namespace = "iam",
                 .Name = "dedicated-id-disconnect",
                 .Description = "Disconnect the public Qeltid with dedicated non-Qeltid",
                 .Usage = "${COMMAND_NAME} iam dedicated-id-disconnect [-f, --force]",
                 .Flags = kDedicatedIDDisconnectFlags},
    .Requirements = {.IsLoggedIn = true},
    .Make = &Make<DedicatedIDDisconnect>,
};

}  // namespace zt::commands::iam
