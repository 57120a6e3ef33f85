// The account and resource-group operations of the targeting record.
#include "api/repositories/account_repository.h"
#include "api/repositories/login_repository.h"
#include "api/repositories/resource_group_repository.h"
#include "commands/root/target_display.h"
#include "commands/root/target_record.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/configuration/core_config/token_info.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"
#include "toolkit/product.h"

namespace zt::commands::root {

using sdk::terminal::CommandColor;
using sdk::terminal::EntityNameColor;

// The old account, org and space are cleared before any look-up, so a failure does not leave them
// in place. One of two look-ups then fills the same Account value, and DoSetAccount stores it.
Status Target::SetAccount(std::string_view account_id) {
  ClearAccount(config_);
  ClearOrgAndSpace(config_);
  Account account;
  if (ShouldQueryV1Account(config_)) {
    // On this path an account cannot be merely untargeted: an empty ID ends the session and the
    // error tells the user to log in again.
    if (account_id.empty()) {
      config_.ClearSession();
      return Fail(
          runtime::i18n::T("To log out of your current account, use '{{.Command}}' to re-login.",
                           {{"Command", CommandColor(toolkit::CLIName() + " login")}}));
    }
    auto v1 = repos_.account->V1AccountOfOrigin(account_id, "BSS");
    if (!v1) {
      config_.ClearSession();
      return Fail(v1.error());
    }
    account = GetAccountFromV1Account(*v1);
  } else {
    // Here an empty ID means "untarget": the clearing above has done the work.
    if (account_id.empty()) return {};
    auto v2 = repos_.account->V2Account(account_id);
    if (!v2) return Fail(v2.error());
    // Kept under its GUID so that GetCurrentAccount, called by the org steps, can answer without a
    // second request.
    v2AccountCache_[v2->Guid] = *v2;
    account = GetAccountFromV2Account(*v2);
  }
  return DoSetAccount(account);
}

// Keeps the identity token and the stored account in step: the tokens are exchanged first if
// needed, and the account is written only after that has succeeded. Without an identity token the
// account is stored directly.
Status Target::DoSetAccount(const Account& account) {
  if (std::string stored = config_.IAMToken(); !stored.empty()) {
    auto info = core_config::NewIAMTokenInfo(stored);
    // A token issued for account "a1" is kept when "a1" is targeted again; targeting "b2" requests
    // tokens linked to "b2".
    if (info.Accounts.AccountID != account.GUID) {
      auto iam = repos_.iam_factory->CreateIAMRepository(config_.IAMEndpoint(), true);
      if (!iam) return Fail(iam.error());
      auto tokens = iam->Repository->LinkAccounts(
          config_.IAMRefreshToken(),
          core_config::AccountsInfo{account.GUID, account.LinkedUVDAccountID});
      // A refused exchange ends the session, whereas failing to create the repository above
      // returns the error and leaves the session alone.
      if (!tokens) {
        config_.ClearSession();
        return Fail(runtime::i18n::T("Error refreshing token: ") + tokens.error().message());
      }
      // The access and refresh tokens come from the same exchange and are replaced together.
      config_.SetIAMToken(tokens->IAM.Authorization());
      config_.SetIAMRefreshToken(tokens->IAM.RefreshToken);
    }
  }
  config_.SetAccount({account.GUID, account.Name, account.OwnerUserID});
  ui_.Say(
      runtime::i18n::T("Targeted account {{.Name}}\n",
                       {{"Name", EntityNameColor(AccountDisplayText(
                                     account.Name, account.GUID, account.LinkedUVDAccountID))}}));
  return {};
}

// Tells absence from failure: an empty optional means no account is targeted, while a failed
// look-up is an error and also ends the session.
Result<std::optional<Account>> Target::GetCurrentAccount() {
  if (!config_.HasAccount()) return std::optional<Account>();
  std::string guid = config_.Account().GUID;
  if (auto cached = v2AccountCache_.find(guid); cached != v2AccountCache_.end()) {
    return std::optional<Account>(GetAccountFromV2Account(cached->second));
  }
  auto v2 = repos_.account->V2Account(guid);
  if (!v2) {
    config_.ClearSession();
    return Fail(v2.error());
  }
  // Not added to the cache, so a repeated call for this account asks the repository again.
  return std::optional<Account>(GetAccountFromV2Account(*v2));
}

// An endpoint without resource groups and an account without a default group both count as success
// with nothing newly targeted. If several defaults come back, the first is taken.
Status Target::SetDefaultResourceGroup() {
  if (!ResourceGroupSupported(config_)) return {};
  api::repositories::ResourceGroupQuery query;
  query.AccountID = config_.Account().GUID;
  query.Default = true;
  auto groups = repos_.resource_group->List(query);
  if (!groups) {
    return Fail(runtime::i18n::T("Could not get account's default resource group:\n") +
                groups.error().message());
  }
  if (groups->empty()) return {};
  return DoSetResourceGroup(groups->front());
}

// The old group is cleared first, so it does not survive a name that is not found or a choice that
// is skipped.
Status Target::SetResourceGroup(std::string_view name) {
  ClearResourceGroup(config_);
  auto group = GetResourceGroupByName(name);
  if (!group) return Fail(group.error());
  // An empty ID is how GetResourceGroupByName reports a skipped choice; it is success, and no
  // group is targeted.
  if (group->ID.empty()) return {};
  return DoSetResourceGroup(*group);
}

Status Target::DoSetResourceGroup(const api::models::ResourceGroup& group) {
  config_.SetResourceGroup({group.ID, group.Name, group.State, group.Default, group.QuotaID});
  ui_.Say(runtime::i18n::T("Targeted resource group {{.Name}}\n",
                           {{"Name", EntityNameColor(group.Name)}}));
  return {};
}

Result<api::models::ResourceGroup> Target::GetResourceGroupByName(std::string_view name) {
  api::repositories::ResourceGroupQuery query;
  // Limits the search to the targeted account, so the account must be set before this runs.
  query.AccountID = config_.Account().GUID;
  auto groups = repos_.resource_group->FindByName(query, name);
  if (!groups) {
    return Fail(runtime::i18n::T("Could not get resource groups: ") + groups.error().message());
  }
  if (groups->empty()) {
    return Fail(
        runtime::i18n::T("Resource group '{{.Name}}' was not found. Use '{{.Command}}' to list all "
                         "available resource groups.",
                         {{"Name", EntityNameColor(name)},
                          {"Command", CommandColor(toolkit::CLIName() + " resource groups")}}));
  }
  // A single match needs no question; the prompt below is for several groups that share the name.
  if (groups->size() == 1) return groups->front();
  std::vector<std::string> choices;
  for (const auto& group : *groups) {
    // The name cannot tell these groups apart, so each label is made of the ID and creation date.
    choices.push_back(runtime::i18n::T("ID: {{.ID}}, created at: {{.Date}}",
                                       {{"ID", group.ID}, {"Date", group.CreatedAt}}));
  }
  ui_.Say("");
  std::string chosen;
  auto status = ui_.ChoicesPrompt(runtime::i18n::T("Multiple resource groups found with the name "
                                                   "'{{.Name}}'.\nSelect one to continue:",
                                                   {{"Name", groups->front().Name}}),
                                  choices, HiddenDefault())
                    .Resolve(&chosen);
  if (!status) return Fail(status.error());
  if (chosen.empty()) {
    ui_.Say("");
    return api::models::ResourceGroup{};
  }
  // The prompt gives back the label's text, which is turned into a group by position: labels and
  // groups were filled in the same order, so a match at index 1 returns the second group.
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (choices[i] == chosen) return (*groups)[i];
  }
  // An answer that matches no label is treated like a skipped choice.
  return api::models::ResourceGroup{};
}

}  // namespace zt::commands::root
