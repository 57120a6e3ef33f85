// account users: the users of the targeted account, or of the one named with -c.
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
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::account {
namespace {

using sdk::terminal::EntityNameColor;

// Lists without changing anything, so there is no question to answer and no owner check, unlike
// the commands that invite or delete. The whole list is fetched before the table is made, so a
// failed request leaves no half-printed table.
class Users final : public Command {
 public:
  explicit Users(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    auto& config = services_.Config();
    // A -c given on the command line wins, even when it is empty.
    const std::string account_id = context.IsSet("c") ? context.String("c") : config.Account().GUID;
    // Both sources can give an empty id: a configuration without an account GUID, or -c with an
    // empty value. The second does not fall back to the targeted account but ends here.
    if (account_id.empty()) {
      return Fail(Error(
          runtime::i18n::T("Account not specified, use -c option to specify an account ID.")));
    }
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(runtime::i18n::T("Getting users under account {{.AccountId}}...",
                            {{"AccountId", EntityNameColor(account_id)}}));
    // One request supplies all the rows. Its error is wrapped together with the account id, so the
    // message says which account could not be read.
    auto users = services_.Locator().AccountRepository().GetAccountUsers(account_id);
    if (!users) {
      return Fail(AccountUsersNotRead(account_id, users.error()));
    }
    // Printed once the users are in hand, so the OK stands for the finished request, not for the
    // table that follows.
    ui.Ok();
    // The three headings fix the column order; the values added for each user below must keep to
    // it: id, state, role.
    auto table = ui.Table(
        {runtime::i18n::T("User ID"), runtime::i18n::T("State"), runtime::i18n::T("Role")});
    // Rows keep the order in which the repository returned the users; nothing is sorted or
    // filtered here. With no users the loop adds nothing and the table is printed with its
    // headings alone.
    for (const api::models::AccountUser& user : *users)
      table->Add({user.UserId, user.State, user.Role});
    table->Print();
    return {};
  }

 private:
  SharedServices& services_;
};

}  // namespace

// Run tells a -c that was given from one that was not through IsSet, so an empty value is not the
// same as leaving the flag out.
constexpr runtime::command_registry::FlagDefinition kUsersFlags[] = {
    {.Name = "c", .Kind = cmdline::FlagKind::kString, .Usage = "Account ID"},
};

// Exactly(0) turns away a stray positional argument, so an account id has to be given through -c
// and is not silently ignored when typed without it.
constexpr CommandDefinition kUsers = {
    .Metadata = {.Namespace = "account",
                 .Name = "users",
                 .Description = "List users in an account",
                 .Usage = "${COMMAND_NAME} account users [-c ACCOUNT_ID]",
                 .Flags = kUsersFlags},
    .Arguments = Exactly(0),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<Users>,
};

// The hidden old name in "iam".
constexpr CommandDefinition kIAMUsers = OldName("iam", "account-users", kUsers);

}  // namespace zt::commands::account
