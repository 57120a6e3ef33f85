#include "infra_plugin/commands/cdn/cdn.h"
#include "infra_plugin/commands/cdn/cdn_common.h"
#include "infra_plugin/commands/command_steps.h"
#include "infra_plugin/managers/cdn/cdn_manager.h"
#include "infra_plugin/utils/cdnsort.h"
#include "infra_plugin/utils/formatters.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::cdn {
namespace {

using Accounts = std::vector<infra_api::datatypes::Network_ContentDelivery_Account>;

// By id when no key is given.
constexpr SortKey<infra_api::datatypes::Network_ContentDelivery_Account> kSortKeys[] = {
    {"", [](Accounts& list) { utils::Sort(utils::AccountById(list)); }},
    {"id", [](Accounts& list) { utils::Sort(utils::AccountById(list)); }},
    {"name", [](Accounts& list) { utils::Sort(utils::AccountByName(list)); }},
    {"type", [](Accounts& list) { utils::Sort(utils::AccountByType(list)); }},
    {"created", [](Accounts& list) { utils::Sort(utils::AccountByCreated(list)); }},
};

}  // namespace

Status ListCommand::Run(cmdline::Context& context) {
  std::string sort_by = context.String("sortby");
  auto sort = FindSortOrder(kSortKeys, sort_by);
  if (sort == nullptr) {
    return Fail(UsageError("Incorrect Usage: --sortby '{{.Column}}' is not supported.",
                           {{"Column", sort_by}}));
  }
  auto accounts = CDNManager.ListAccounts(context.Int64("order"));
  if (!accounts) {
    return Fail(FailureError("Failed to list CDN accounts on your account.\n", {},
                             accounts.error()));
  }
  if (accounts->empty()) {
    UI.Say(i18n::T("No CDN accounts are found."));
    return {};
  }
  sort(*accounts);
  auto table = UI.Table({i18n::T("ID"), i18n::T("Account Name"), i18n::T("Type"),
                         i18n::T("Created"), i18n::T("Notes")});
  for (const auto& account : *accounts) {
    table->Add({utils::FormatIntPointer(account.Id),
                utils::FormatStringPointer(account.CdnAccountName),
                utils::FormatStringPointer(account.CdnSolutionName),
                utils::FormatSKTimePointer(account.CreateDate),
                utils::FormatStringPointer(account.CdnAccountNote)});
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::cdn
