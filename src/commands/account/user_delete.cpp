// account user-delete: removes a user from the targeted account, or from the one named
// with -c, after a yes/no question unless forced.
#include "api/repositories/account_repository.h"
#include "api/repositories/repository_locator.h"
#include "commands/account/account_kit.h"
#include "commands/account/user_commands.h"
#include "commands/command.h"
#include "commands/kit/confirm.h"
#include "commands/kit/flag_texts.h"
#include "commands/requirements.h"
#include "commands/shared_services.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"
#include "toolkit/product.h"

namespace zt::commands::account {
namespace {

using sdk::terminal::EntityNameColor;

// Works in three stages, each of which can end the run: settle which account is meant, get
// consent, then look the user up and delete the record found. DeleteAccountUser is the one call
// here that removes anything, and it comes last, so a return from an earlier stage means no
// deletion was asked for.
class UserDelete final : public Command {
 public:
  explicit UserDelete(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    auto& config = services_.Config();
    const std::string user_id = context.Arg(0);
    // A -c given on the command line wins, even when it is empty.
    const std::string account_id = context.IsSet("c") ? context.String("c") : config.Account().GUID;
    // The id is empty when the configuration holds no account GUID and -c is absent, or when -c
    // was given an empty value. Stopping here keeps an empty id out of the question, the messages
    // and the repository calls below.
    if (account_id.empty()) {
      // Both suggested commands are built from the program's own name: a name of "zt" would give
      // "zt target -c" and "zt account user-delete -c".
      const std::string cli = toolkit::CLIName();
      return Fail(Error(kit::MultipleLines(
          {runtime::i18n::T("No account is targeted or specified"),
           runtime::i18n::T("Use '{{.TargetCommand}}' to target an account, or specify the target "
                            "account through '{{.AccountUserDeleteCommand}}'",
                            {{"TargetCommand", EntityNameColor(cli + " target -c")},
                             {"AccountUserDeleteCommand",
                              EntityNameColor(cli + " account user-delete -c")}})})));
    }
    sdk::terminal::UI& ui = services_.UI();
    if (!context.Bool("f")) {
      // The answer has two layers. An error means no answer could be had and fails the command; a
      // plain no returns an empty Status, so declining counts as success and the lookup is never
      // made.
      auto yes = kit::ConfirmDeleteWithAssociations(runtime::i18n::T("user"), user_id, ui);
      if (!yes) return Fail(yes.error());
      if (!*yes) return {};
    }
    // The owner named is the targeted account's, also when -c names another.
    ui.Say(runtime::i18n::T(
        "Deleting user {{.UserId}} from account {{.AccountId}} owned by {{.AccountOwner}}...",
        {{"UserId", EntityNameColor(user_id)},
         {"AccountId", EntityNameColor(account_id)},
         {"AccountOwner", EntityNameColor(config.Account().Owner)}}));
    api::repositories::AccountRepository& accounts = services_.Locator().AccountRepository();
    // Again two layers: the outer result says whether the lookup worked, the inner one whether it
    // found a user. Keeping them apart lets a failed request carry its own error text while an
    // unknown user gets the not-found message.
    auto user = accounts.FindAccountUserByUserId(account_id, user_id);
    if (!user) {
      return Fail(Error(runtime::i18n::T(
          "Failed to find user {{.UserId}} under account {{.AccountId}}.\n{{.ErrorMessage}}",
          {{"UserId", EntityNameColor(user_id)},
           {"AccountId", EntityNameColor(account_id)},
           {"ErrorMessage", user.error().message()}})));
    }
    // This test must stay ahead of the deletion, which reads the Id through the inner value.
    if (!*user) {
      return Fail(AccountUserNotFound(user_id, account_id));
    }
    // The deletion goes by the Id in the record found, not by the USER_ID typed, which is why the
    // lookup cannot be skipped. A failure here is passed on as it came, without added text.
    if (Status deleted = accounts.DeleteAccountUser(account_id, (*user)->Id); !deleted) {
      return deleted;
    }
    ui.Ok();
    ui.Say(runtime::i18n::T(
        "User {{.UserId}} was successfully deleted from account {{.AccountId}}",
        {{"UserId", EntityNameColor(user_id)}, {"AccountId", EntityNameColor(account_id)}}));
    return {};
  }

 private:
  SharedServices& services_;
};

}  // namespace

// Run reads these flags by the same one-letter names, so a rename here has to be made there too.
constexpr runtime::command_registry::FlagDefinition kUserDeleteFlags[] = {
    {.Name = "c",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Account ID. If not specified, default to current account."},
    {.Name = "f", .Kind = cmdline::FlagKind::kBool, .Usage = kit::kForceDeletionUsage},
};

// Run reads Arg(0) without counting the arguments; the Exactly(1) rule is what it relies on. The
// old "iam" name is made from this definition.
constexpr CommandDefinition kUserDelete = {
    .Metadata = {.Namespace = "account",
                 .Name = "user-delete",
                 .Description = "Delete a user from an account(account owner only)",
                 .Usage = "${COMMAND_NAME} account user-delete USER_ID [-c ACCOUNT_ID] [-f]",
                 .Flags = kUserDeleteFlags},
    .Arguments = Exactly(1),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<UserDelete>,
};

// The hidden old name in "iam".
constexpr CommandDefinition kIAMUserDelete = OldName("iam", "account-user-delete", kUserDelete);

}  // namespace zt::commands::account
