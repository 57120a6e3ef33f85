// iam oauth-tokens: the session's tokens refreshed, stored and shown.
#include "api/repositories/login_repository.h"
#include "api/repositories/repository_locator.h"
#include "commands/command.h"
#include "commands/iam/iam_commands.h"
#include "commands/requirements.h"
#include "commands/shared_services.h"
#include "runtime/i18n/i18n.h"
#include "sdk/authentication/iam_auth_repository.h"
#include "sdk/authentication/uaa_repository.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::iam {
namespace {

using sdk::terminal::EntityNameColor;

// Refreshes up to two pairs of tokens in turn, IAM and then UAA, and writes each new pair to the
// shared configuration.
class OAuthTokens final : public Command {
 public:
  explicit OAuthTokens(SharedServices& services) : services_(services) {}

  // Extra words are ignored. Each token is stored before its line is printed.
  Status Run(cmdline::Context&) override {
    auto& config = services_.Config();
    sdk::terminal::UI& ui = services_.UI();
    // A session without an IAM token skips this part and still gets its UAA token refreshed, so
    // the command then prints one line instead of two.
    if (!config.IAMToken().empty()) {
      auto made = services_.Locator().IAMRepositoryFactory().CreateIAMRepository(
          config.IAMEndpoint(), true);
      if (!made) return Fail(made.error());
      auto tokens = made->Repository->RefreshToken(config.IAMRefreshToken());
      if (!tokens) return Fail(tokens.error());
      // The access token and the refresh token are replaced together, so that the next refresh
      // starts from the pair received here.
      config.SetIAMToken(tokens->IAM.Authorization());
      config.SetIAMRefreshToken(tokens->IAM.RefreshToken);
      // Reads the token back from the configuration, so the line shows what is now stored there.
      ui.Say(EntityNameColor(runtime::i18n::T("IAM token: ")) + " " + config.IAMToken());
    }
    // A failure from here on does not undo the IAM part: its new tokens stay stored and its line
    // is already on the screen, although the command reports an error.
    auto uaa = services_.Locator().UAARepository().RefreshToken(config.UAARefreshToken());
    if (!uaa) return Fail(uaa.error());
    config.SetUAAToken(uaa->Authorization());
    config.SetUAARefreshToken(uaa->RefreshToken);
    ui.Say(EntityNameColor(runtime::i18n::T("UAA token: ")) + " " + config.UAAToken());
    return {};
  }

 private:
  SharedServices& services_;
};

}  // namespace

// Only a login is required here, since Run itself copes with a missing IAM token.
constexpr CommandDefinition kOAuthTokens = {
    .Metadata = {.Namespace = "iam",
                 .Name = "oauth-tokens",
                 .Description = "Retrieve and display the OAuth tokens for the current session",
                 .Usage = "${COMMAND_NAME} iam oauth-tokens"},
    .Requirements = {.IsLoggedIn = true},
    .Make = &Make<OAuthTokens>,
};

}  // namespace zt::commands::iam
