// "account orgs": the orgs of one region or of all regions with the owner and ID of the
// account that holds each, narrowed to one account or to the accounts of one owner.
#include <map>
#include <string>
#include <vector>

#include "api/repositories/account_repository.h"
#include "api/repositories/org_repository.h"
#include "api/repositories/repository_locator.h"
#include "commands/account/account_kit.h"
#include "commands/account/org_commands.h"
#include "commands/command.h"
#include "commands/kit/find_region.h"
#include "commands/kit/shared_texts.h"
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

// One line of the output. Run fills it by position and all fields are strings, so a changed field
// order would still compile but put values in the wrong columns.
struct orgAccountInfo {
  std::string OrgGuid;
  std::string OrgName;
  std::string Region;
  std::string AccountOwner;
  std::string AccountGuid;
  std::string Status;
};

// The accounts to show and whether orgs that none of them names stay in the list.
struct AccountChoice {
  // Run keeps pointers to these elements, so the vector must not change while they are in use.
  std::vector<api::models::V2Account> accounts;
  // The default suits a choice without accounts: every org listed is then shown, with owner and
  // account ID blank.
  bool keep_unknown = true;
};

// Joins two lists in memory by org GUID. ListOrgs decides which orgs can appear and in what order;
// ChooseAccounts supplies the owner and account columns and decides whether orgs without a match
// are dropped.
class Orgs final : public Command {
 public:
  explicit Orgs(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    // Rejected before any request. ChooseAccounts relies on this, as it looks at -c first and
    // would otherwise ignore -u without a word.
    if (context.IsSet("c") && context.IsSet("u")) {
      return Fail(Error(runtime::i18n::T(
          "Incorrect usage. Cannot specify both account ID(-c) and account owner(-u).")));
    }

    auto orgs = ListOrgs(context.String("r"));
    if (!orgs) return Fail(orgs.error());
    auto choice = ChooseAccounts(context);
    if (!choice) return Fail(choice.error());

    // The values point into choice->accounts and are valid only as long as choice lives and its
    // vector is left alone.
    std::map<std::string, const api::models::V2Account*> org_to_account;
    for (const api::models::V2Account& account : choice->accounts) {
      for (const api::models::AccountOrganization& org : account.Organizations) {
        org_to_account[org.GUID] = &account;  // the last account naming an org wins
      }
    }
    std::vector<orgAccountInfo> rows;
    // Going through the orgs, not the accounts, keeps the order of the listing and ignores orgs
    // that an account names but the region did not return. With A and B listed and an account
    // naming B and C, the result is B alone, or a blank-owner A and then B if unknown orgs are
    // kept.
    for (const api::models::OrganizationFields& org : *orgs) {
      auto known = org_to_account.find(org.Guid);
      if (known == org_to_account.end()) {
        if (choice->keep_unknown)
          rows.push_back({org.Guid, org.Name, org.Region, "", "", org.Status});
        continue;
      }
      rows.push_back({org.Guid, org.Name, org.Region, known->second->OwnerUserId,
                      known->second->Guid, org.Status});
    }
    printResponse(rows, context.Bool("guid"));
    return {};
  }

 private:
  Result<std::vector<api::models::OrganizationFields>> ListOrgs(const std::string& typed_region) {
    auto& config = services_.Config();
    sdk::terminal::UI& ui = services_.UI();
    const std::string user = EntityNameColor(config.Username());
    std::vector<api::models::OrganizationFields> orgs;
    // Shared by both listings below. It captures the vector by reference, so whichever runs fills
    // the one that is returned.
    auto append = [&orgs](const api::models::OrganizationFields& org) {
      orgs.push_back(org);
      return true;
    };
    api::repositories::OrgRepository& repository = services_.Locator().OrgRepository();
    // Has to be tested before the region look-up, which would otherwise take "all" for the name of
    // a region. Only this exact spelling counts.
    if (typed_region == "all") {
      ui.Say(runtime::i18n::T("Getting orgs in all regions as {{.UserName}}...",
                              {{"UserName", user}}));
      if (Status listed = repository.ListInAllRegions(append); !listed) {
        // Orgs collected before the failure are discarded; the caller gets either the full list or
        // an error.
        return Fail(listed.error());
      }
      return orgs;
    }
    std::string region = config.Region().Name;
    // A missing or empty -r means the current region, which is used without a look-up.
    if (!typed_region.empty()) {
      auto found = kit::FindRegion(services_.Locator().RegionRepository(), typed_region);
      if (!found) return Fail(found.error());
      // From here on the name is the one from the region found, not the one typed.
      region = found->Name;
    }
    ui.Say(runtime::i18n::T("Getting orgs in region '{{.RegionName}}' as {{.UserName}}...",
                            {{"RegionName", EntityNameColor(region)}, {"UserName", user}}));
    if (Status listed = repository.List(region, append); !listed) return Fail(listed.error());
    return orgs;
  }

  // Tries -c, then -u, then the targeted account, and finally no account at all. A choice of
  // particular accounts narrows the list to their orgs; "all" and no account leave it whole.
  Result<AccountChoice> ChooseAccounts(const cmdline::Context& context) {
    auto& config = services_.Config();
    sdk::terminal::UI& ui = services_.UI();
    api::repositories::AccountRepository& accounts = services_.Locator().AccountRepository();
    auto all = [&]() -> Result<AccountChoice> {
      ui.Say(RetrievingAccountsText(config.Username()));
      auto listed = accounts.V2Accounts();
      if (!listed) return Fail(listed.error());
      // Unknown orgs are kept: "all" asks for no narrowing, so an org that none of the listed
      // accounts names still gets a row.
      return AccountChoice{std::move(*listed), true};
    };
    auto one = [&](const std::string& id) -> Result<AccountChoice> {
      auto account = accounts.V2Account(id);
      if (!account) return Fail(account.error());
      // With a single account chosen, an org it does not name is dropped from the output.
      return AccountChoice{{std::move(*account)}, false};
    };
    if (context.IsSet("c")) {
      const std::string id = context.String("c");
      if (id == "all") return all();
      ui.Say(runtime::i18n::T("Retrieving account {{.AccountGUID}}...",
                              {{"AccountGUID", EntityNameColor(id)}}));
      return one(id);
    }
    if (context.IsSet("u")) {
      const std::string owner = context.String("u");
      if (owner == "all") return all();
      ui.Say(runtime::i18n::T("Retrieving all accounts owned by {{.AccountOwner}}...",
                              {{"AccountOwner", EntityNameColor(owner)}}));
      auto owned = accounts.V2AccountsByOwner(owner);
      if (!owned) return Fail(owned.error());
      // If the owner has no accounts, the list is empty and unknown orgs are not kept, so no row
      // is left and the user is told that there are no orgs.
      return AccountChoice{std::move(*owned), false};
    }
    const std::string current = config.Account().GUID;
    // No targeted account is not an error: the default choice shows all the orgs with blank
    // account columns.
    if (current.empty()) return AccountChoice{};
    ui.Say(runtime::i18n::T("Retrieving current account..."));
    return one(current);
  }

  void printResponse(const std::vector<orgAccountInfo>& rows, bool guid) {
    sdk::terminal::UI& ui = services_.UI();
    // Returns before the OK and the table, so an empty result prints its one text and no bare
    // header row.
    if (rows.empty()) {
      ui.Say(kit::NoOrganizationsText());
      return;
    }
    std::vector<std::string> headers{runtime::i18n::T("Name"), runtime::i18n::T("Region"),
                                     runtime::i18n::T("Account owner"),
                                     runtime::i18n::T("Account ID"), runtime::i18n::T("Status")};
    // The header and the cell further down are both inserted at the front under the same flag.
    // Doing only one of them would shift every value by a column.
    if (guid) headers.insert(headers.begin(), "GUID");
    auto table = ui.Table(std::move(headers));
    for (const orgAccountInfo& row : rows) {
      // The order must follow the headers: name, region, owner, account ID, status.
      std::vector<std::string> cells{row.OrgName, row.Region, row.AccountOwner, row.AccountGuid,
                                     row.Status};
      if (guid) cells.insert(cells.begin(), row.OrgGuid);
      table->Add(cells);
    }
    ui.Ok();
    ui.Say("");
    table->Print();
    ui.Say("");
  }

  SharedServices& services_;
};

}  // namespace

constexpr runtime::command_registry::FlagDefinition kOrgsFlags[] = {
    {.Name = "r",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Region name. List the organizations in the region specified. Default to "
              "current region if not specified. If set to 'all', list the organizations "
              "in all regions."},
    {.Name = "guid",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Display the guid of the organizations."},
    {.Name = "c",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Account ID. List the organizations under the given account. Default to "
              "current account if not specified. If set to 'all', list organizations under "
              "all the accounts. This flag cannot co-exist with -o."},
    {.Name = "u",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Account owner name. List the organizations under the accounts owned by "
              "the given user. Default to current account if not specified. If set to "
              "'all', list organizations under all the accounts. This flag cannot co-exist "
              "with -c."},
};

// A targeted account is not required here because ChooseAccounts copes with its absence.
constexpr CommandDefinition kOrgs = {
    .Metadata = {.Namespace = "account",
                 .Name = "orgs",
                 .Description = "List all orgs",
                 .Usage = "${COMMAND_NAME} account orgs [-r REGION_NAME] [--guid] [-c ACCOUNT_ID] "
                          "[-u ACCOUNT_OWNER]",
                 .Flags = kOrgsFlags},
    .Arguments = Exactly(0),
    .Requirements = {.IsLoggedIn = true},
    .Make = &Make<Orgs>,
};

// The hidden old name in "iam".
constexpr CommandDefinition kIAMOrgs = OldName("iam", "orgs", kOrgs);

}  // namespace zt::commands::account
