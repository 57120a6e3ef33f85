// "sk cdn list": the account's CDN accounts, by order if asked, sorted by a column.
#include "infra_plugin/cells/cdnsort.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/commands/cdn/cdn_command.h"
#include "infra_plugin/managers/cdn_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::cdn {
namespace {

class List final : public CdnCommand {
 public:
  using CdnCommand::CdnCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

// The columns named in the --sortby help must match the keys in kSortKeys below; a new sort column
// needs a change in both places.
constexpr kit::FlagDefinition kListFlags[] = {
    {kString, "sortby", "Column to sort by, options are: id, name, type, created"},
    {kInt64, "order", "Filter by order ID"},
};

}  // namespace

extern constexpr kit::CommandDefinition kList = {
    .Name = "list",
    .Description = "List all CDN accounts",
    .Usage = "${COMMAND_NAME} sk cdn list [OPTIONS]",
    .Flags = kListFlags,
    .Run = &kit::Run<List>,
};

namespace {

using Accounts = std::vector<infra_api::datatypes::Network_ContentDelivery_Account>;

// By id when no key is given.
constexpr SortKey<infra_api::datatypes::Network_ContentDelivery_Account> kSortKeys[] = {
    {"", [](Accounts& list) { cells::Sort(cells::AccountById(list)); }},
    {"id", [](Accounts& list) { cells::Sort(cells::AccountById(list)); }},
    {"name", [](Accounts& list) { cells::Sort(cells::AccountByName(list)); }},
    {"type", [](Accounts& list) { cells::Sort(cells::AccountByType(list)); }},
    {"created", [](Accounts& list) { cells::Sort(cells::AccountByCreated(list)); }},
};

}  // namespace

// Checks the sort column, fetches the accounts, sorts them in place and prints one row each. The
// column comes first so that a wrong one is reported without a request being made.
Status List::Run(cmdline::Context& context) {
  std::string sort_by = context.String("sortby");
  // Without --sortby the name is empty and matches the "" entry, which sorts by id. A name with no
  // entry yields null: "--sortby notes" is a usage error even though Notes is a printed column.
  auto sort = FindSortOrder(kSortKeys, sort_by);
  if (sort == nullptr) {
    return Fail(UsageError("Incorrect Usage: --sortby '{{.Column}}' is not supported.",
                           {{"Column", sort_by}}));
  }
  // The order id is passed on without asking whether the flag was set, so the manager has to tell
  // a filter from none.
  auto accounts = CDNManager.ListAccounts(context.Int64("order"));
  if (!accounts) {
    return Fail(
        FailureError("Failed to list CDN accounts on your account.\n", {}, accounts.error()));
  }
  // An empty result is a success: it gets a message in place of a table with nothing but headings.
  if (accounts->empty()) {
    UI.Say(i18n::T("No CDN accounts are found."));
    return {};
  }
  // Sorts the fetched list itself, so the loop below prints the rows in the chosen order.
  sort(*accounts);
  auto table = UI.Table({i18n::T("ID"), i18n::T("Account Name"), i18n::T("Type"),
                         i18n::T("Created"), i18n::T("Notes")});
  // The cells must be added in the order of the headings above. Id goes through the integer
  // formatter and CreateDate through the time formatter; the rest are text.
  for (const auto& account : *accounts) {
    table->Add({cells::FormatIntPointer(account.Id),
                cells::FormatStringPointer(account.CdnAccountName),
                cells::FormatStringPointer(account.CdnSolutionName),
                cells::FormatSKTimePointer(account.CreateDate),
                cells::FormatStringPointer(account.CdnAccountNote)});
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::cdn
