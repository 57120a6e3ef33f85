// account user-invite: the targeted account's owner invites a user by e-mail address.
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

// Works on the configured account alone: there is no -c, so inviting into another account means
// targeting that one first. The progress message comes before the owner check, so someone who is
// not the owner sees "Sending invitation..." and then the failure, but InviteUser is not called
// for them.
class UserInvite final : public Command {
 public:
  explicit UserInvite(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    auto& config = services_.Config();
    const std::string email = context.Arg(0);
    const std::string account_id = config.Account().GUID;
    const std::string username = config.Username();
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(runtime::i18n::T(
        "Sending invitation to {{.UserEmail}} to join in account {{.AccountID}}...",
        {{"UserEmail", EntityNameColor(email)}, {"AccountID", EntityNameColor(account_id)}}));
    // An error means ownership could not be determined and is reported as such; false is a
    // definite answer and gets the not-the-owner message. Testing the value before the error would
    // mix the two up.
    auto owner = isAccountOwner(username, account_id, services_.Locator().AccountRepository());
    if (!owner) return Fail(owner.error());
    if (!*owner) {
      return Fail(NotAccountOwner(username, account_id));
    }
    // The address is handed over as typed, with no check of its form here. An error comes back
    // unchanged, whereas user-reinvite wraps its own in a message naming the address.
    if (Status sent = services_.Locator().AccountRepository().InviteUser(account_id, email);
        !sent) {
      return sent;
    }
    ui.Ok();
    // The same text closes user-reinvite, so a change to it shows in both commands.
    ui.Say(InvitationSentText(email));
    return {};
  }

 private:
  SharedServices& services_;
};

}  // namespace

// No flags are declared, in line with Run, which reads nothing but the one positional argument.
constexpr CommandDefinition kUserInvite = {
    .Metadata = {.Namespace = "account",
                 .Name = "user-invite",
                 .Description = "Invite a user to the account (account owner only)",
                 .Usage = "${COMMAND_NAME} account user-invite USER_EMAIL"},
    .Arguments = Exactly(1),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<UserInvite>,
};

// The hidden old name in "iam".
constexpr CommandDefinition kIAMUserInvite = OldName("iam", "account-user-invite", kUserInvite);

}  // namespace zt::commands::account
