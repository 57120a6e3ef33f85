// account list: every account the logged-in user can see, in the service's order.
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

class List final : public Command {
 public:
  explicit List(SharedServices& services) : services_(services) {}

  // Announces the request, fetches the accounts, then confirms and prints. The announcement comes
  // first so that the user sees what is going on while the request runs.
  Status Run(cmdline::Context& context) override {
    auto& config = services_.Config();
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(RetrievingAccountsText(config.Username()));
    auto accounts = services_.Locator().AccountRepository().V2Accounts();
    // Returns before Ok, so a failed request is never confirmed as successful.
    if (!accounts) return Fail(accounts.error());
    ui.Ok();
    // Having no accounts is not an error: the command still confirms, says so and returns success,
    // without printing a table that has only headers.
    if (accounts->empty()) {
      ui.Say(runtime::i18n::T("No account is found"));
      return {};
    }
    auto table = ui.Table({runtime::i18n::T("Account GUID"), runtime::i18n::T("Name"),
                           runtime::i18n::T("Type"), runtime::i18n::T("State"),
                           runtime::i18n::T("Owner User ID")});
    // Cells are matched to the headers by position, so a new column needs its header and its cell
    // at the same index. Rows are only collected here; Print below puts them out.
    for (const api::models::V2Account& account : *accounts) {
      table->Add({account.Guid, account.Name, account.Type, account.State, account.OwnerUserId});
    }
    table->Print();
    return {};
  }

 private:
  SharedServices& services_;
};

}  // namespace

// The command takes no arguments and Run never reads any. The login requirement matters because
// Run uses the stored user name and lists that user's accounts.
constexpr CommandDefinition kList = {
    .Metadata = {.Namespace = "account",
                 .Name = "list",
                 .Description = "List all accounts",
                 .Usage = "${COMMAND_NAME} account list",
                 .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(0),
    .Requirements = {.IsLoggedIn = true},
    .Make = &Make<List>,
};

// The hidden old name in "iam".
constexpr CommandDefinition kIAMList = OldName("iam", "accounts", kList);

}  // namespace zt::commands::account
