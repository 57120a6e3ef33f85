// account user-reinvite: the targeted account's owner sends a user's invitation again.
#include "api/repositories/account_repository.h"
#include "api/repositories/repository_locator.h"
#include "commands/account/account_kit.h"
#include "commands/account/user_commands.h"
#include "commands/command.h"
#include "commands/requirements.h"
#include "commands/shared_services.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::account {
namespace {

using sdk::terminal::EntityNameColor;

// Unlike user-invite, this needs a user record that already exists, because the invitation is sent
// again by the record's Id. Three checks therefore come before the sending: the lookup worked, the
// user was found, and the caller owns the account. Each failure has its own message, and
// ReinviteUser is reached only when all three pass.
class UserReinvite final : public Command {
 public:
  explicit UserReinvite(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    auto& config = services_.Config();
    const std::string email = context.Arg(0);
    const std::string account_id = config.Account().GUID;
    const std::string username = config.Username();
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(runtime::i18n::T(
        "Re-sending invitation to {{.UserEmail}} to join in account {{.AccountID}}...",
        {{"UserEmail", EntityNameColor(email)}, {"AccountID", EntityNameColor(account_id)}}));
    // The user comes first: an address that is not in the account fails so for anyone.
    auto user = services_.Locator().AccountRepository().FindAccountUserByUserId(account_id, email);
    // The lookup is given the e-mail address as the user id, so it finds users whose id is their
    // address. An error at this level means the account's users could not be read, which says
    // nothing about whether the address is among them.
    if (!user) {
      return Fail(AccountUsersNotRead(EntityNameColor(account_id), user.error()));
    }
    // An empty inner value means the lookup worked but found nobody. The Id read further down
    // depends on this check.
    if (!*user) {
      return Fail(AccountUserNotFound(email, account_id));
    }
    // As in user-invite, a failed ownership query and a definite "not the owner" end the run with
    // different errors.
    auto owner = isAccountOwner(username, account_id, services_.Locator().AccountRepository());
    if (!owner) return Fail(owner.error());
    if (!*owner) {
      return Fail(NotAccountOwner(username, account_id));
    }
    // The record's Id identifies the user here, not the address typed; the address is used only in
    // the messages. The failure text puts the address on the first line and the repository's own
    // message on the second.
    if (Status sent = services_.Locator().AccountRepository().ReinviteUser(account_id, (*user)->Id);
        !sent) {
      return Fail(Error(runtime::i18n::T(
          "Failed to re-invite {{.UserEmail}}.\n{{.ErrorMessage}}",
          {{"UserEmail", EntityNameColor(email)}, {"ErrorMessage", sent.error().message()}})));
    }
    ui.Ok();
    ui.Say(InvitationSentText(email));
    return {};
  }

 private:
  SharedServices& services_;
};

}  // namespace

// The account comes from the configuration, so there is no flag to name another one. Exactly(1)
// backs the unchecked Arg(0) in Run.
constexpr CommandDefinition kUserReinvite = {
    .Metadata = {.Namespace = "account",
                 .Name = "user-reinvite",
                 .Description = "Resend invitation to a user (account owner only)",
                 .Usage = "${COMMAND_NAME} account user-reinvite USER_EMAIL"},
    .Arguments = Exactly(1),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<UserReinvite>,
};

// The hidden old name in "iam".
constexpr CommandDefinition kIAMUserReinvite =
    OldName("iam", "account-user-reinvite", kUserReinvite);

}  // namespace zt::commands::account
