// "sk cdn detail": one CDN account.
#include "infra_api/datatypes/records/Network_ContentDelivery_Account_Status.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/commands/cdn/cdn_command.h"
#include "infra_plugin/managers/cdn_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::cdn {
namespace {

// The inherited constructor binds the run's UI and CDN manager, which Run uses for the request and
// the output.
class Detail final : public CdnCommand {
 public:
  using CdnCommand::CdnCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

// The command takes no flags, so .Flags is left at its default.
extern constexpr kit::CommandDefinition kDetail = {
    .Name = "detail",
    .Description = "Detail a CDN Account",
    .Usage = "${COMMAND_NAME} sk cdn detail ACCOUNT_ID",
    .Run = &kit::Run<Detail>,
};

// Checks the argument, fetches the account and prints it as a two-column table with one property
// per row. Both failures return before a table is created, so no partial output appears.
Status Detail::Run(cmdline::Context& context) {
  auto id = OnlyIdArgument(context, kAccountIdUsage);
  if (!id) return Fail(id.error());
  auto account = CDNManager.GetAccount(*id, "");
  if (!account) {
    return Fail(FailureError("Failed to get CDN account {{.AccountID}}.\n", {{"AccountID", *id}},
                             account.error()));
  }
  auto table = UI.Table({i18n::T("Name"), i18n::T("Value")});
  table->Add({i18n::T("ID"), cells::FormatIntPointer(account->Id)});
  table->Add({i18n::T("Account Name"), cells::FormatStringPointer(account->CdnAccountName)});
  table->Add({i18n::T("Type"), cells::FormatStringPointer(account->CdnSolutionName)});
  // Status is a nested record that may be absent, and reading its Name without this test would
  // dereference nothing. An account without one gets no Status row at all, whereas the other
  // properties keep their rows and leave a missing value to the formatter.
  if (account->Status) {
    table->Add({i18n::T("Status"), cells::FormatStringPointer(account->Status->Name)});
  }
  table->Add({i18n::T("Created"), cells::FormatSKTimePointer(account->CreateDate)});
  table->Add({i18n::T("Notes"), cells::FormatStringPointer(account->CdnAccountNote)});
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::cdn
