// account users: the users of the targeted account, or of the one named with -c.
#include "api/repositories/account_repository.h"
#include "api/repositories/repository_locator.h"
#include "commands/account/user_commands.h"
#include "commands/command.h"
#include "commands/kit/requirements.h"
#include "commands/shared_services.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/core_i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::account {
namespace {

using sdk::terminal::EntityNameColor;

class Users final : public Command {
 public:
  explicit Users(SharedServices& services) : services_(services) {}

  command_registry::CommandMetadata GetMetadata() override {
    command_registry::CommandMetadata metadata;
    metadata.Namespace = "account";
    metadata.Name = "users";
    metadata.Description = i18n::T("List users in an account");
    metadata.Usage = i18n::T("${COMMAND_NAME} account users [-c ACCOUNT_ID]");
    metadata.Flags = {cmdline::StringFlag("c", i18n::T("Account ID"))};
    return metadata;
  }

  Status Run(cmdline::Context& context) override {
    if (context.NArg() != 0) return Fail(errors::ErrInvalidUsage());
    auto& config = services_.Config();
    if (Status ok = kit::CheckAccountAndIAM(config); !ok) return ok;
    // A -c given on the command line wins, even when it is empty.
    const std::string account_id = context.IsSet("c") ? context.String("c") : config.Account().GUID;
    if (account_id.empty()) {
      return Fail(Error(i18n::T("Account not specified, use -c option to specify an account ID.")));
    }
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(i18n::T("Getting users under account {{.AccountId}}...",
                   {{"AccountId", EntityNameColor(account_id)}}));
    auto users = services_.Locator().AccountRepository().GetAccountUsers(account_id);
    if (!users) {
      return Fail(
          Error(i18n::T("Failed to get users under account {{.AccountId}}.\n{{.ErrorMessage}}",
                        {{"AccountId", account_id}, {"ErrorMessage", users.error().message()}})));
    }
    ui.Ok();
    auto table = ui.Table({i18n::T("User ID"), i18n::T("State"), i18n::T("Role")});
    for (const models::AccountUser& user : *users) table->Add({user.UserId, user.State, user.Role});
    table->Print();
    return {};
  }

 private:
  SharedServices& services_;
};

}  // namespace

std::unique_ptr<Command> NewUsersCommand(SharedServices& services) {
  return std::make_unique<Users>(services);
}

}  // namespace zt::commands::account
