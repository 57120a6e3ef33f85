// The targeting record shared by "target" and "login": the repositories it looks accounts,
// resource groups, organisations, spaces and regions up in, the v2 accounts fetched in
// this run, and the operations that change what the session is aimed at. Each operation
// writes the configuration as it goes; the failure rules (what stays stored, when the user
// is logged out) are those of the operation's own comment.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/models/account.h"
#include "api/models/organization.h"
#include "api/models/region.h"
#include "api/models/resource_group.h"
#include "api/models/space.h"
#include "sdk/terminal/prompt.h"
#include "toolkit/error.h"

namespace zt::sdk::configuration::core_config {
class Reader;
class ReadWriter;
}  // namespace zt::sdk::configuration::core_config
namespace zt::sdk::terminal {
class UI;
}
namespace zt::api::config_refresher {
class APIConfigRefresher;
}
namespace zt::api::repositories {
class AccountRepository;
class CLIInfoRepository;
class IAMRepositoryFactory;
class OrgRepository;
class QuotaRepository;
class RegionRepository;
class ResourceGroupRepository;
class SpaceRepository;
}  // namespace zt::api::repositories

namespace zt::commands::root {

namespace core_config = sdk::configuration::core_config;

// The account as target and login handle it, made from either generation of the platform's
// account records.
struct Account {
  std::string GUID;
  std::string Name;
  std::string LinkedUVDAccountID;  // the linked infrastructure account; never set from v2
  std::string OwnerUserID;
  std::vector<api::models::AccountOrganization> Organizations;  // only from v2
  bool operator==(const Account&) const = default;
};

Account GetAccountFromV1Account(const api::models::Account& account);
Account GetAccountFromV2Account(const api::models::V2Account& account);

// Session tests; the cloud type "dedicated" is compared exactly.
bool ShouldQueryV1Account(const core_config::Reader& config);
bool IsDedicatedUserConnectedToIAM(const core_config::Reader& config);
bool IsDedicatedCloudHasIAM(const core_config::Reader& config);
// False for an empty GUID.
bool AccountHasOrg(const Account& account, std::string_view org_guid);
// The cloud offers resource groups (cloud name "zantrel" or "staging").
bool ResourceGroupSupported(const core_config::Reader& config);

void ClearAccount(core_config::ReadWriter& config);
void ClearResourceGroup(core_config::ReadWriter& config);
void ClearOrgAndSpace(core_config::ReadWriter& config);
void ClearSpace(core_config::ReadWriter& config);

// At most this many organisations or spaces are offered for a choice; with as many the user
// types a name instead.
inline constexpr std::size_t kMaxChoices = 50;

class Target {
 public:
  // The login's record leaves region, refresher and CLI information empty.
  struct Repositories {
    api::repositories::AccountRepository* account = nullptr;
    api::repositories::IAMRepositoryFactory* iam_factory = nullptr;
    api::repositories::RegionRepository* region = nullptr;
    api::repositories::ResourceGroupRepository* resource_group = nullptr;
    api::repositories::OrgRepository* org = nullptr;
    api::repositories::QuotaRepository* quota = nullptr;
    api::repositories::SpaceRepository* space = nullptr;
    api::config_refresher::APIConfigRefresher* refresher = nullptr;
    api::repositories::CLIInfoRepository* cli_info = nullptr;
  };

  Target(sdk::terminal::UI& ui, core_config::ReadWriter& config, Repositories repositories)
      : ui_(ui), config_(config), repos_(repositories) {}

  // Account and resource group. SetAccount clears account, organisation and space (not the
  // group); with an identity token outside a dedicated cloud a failure logs out.
  Status SetAccount(std::string_view account_id);
  // Re-issues the identity token when it names another account.
  Status DoSetAccount(const Account& account);
  // None when no account is targeted; a failed look-up logs out.
  Result<std::optional<Account>> GetCurrentAccount();
  Status SetDefaultResourceGroup();
  Status SetResourceGroup(std::string_view name);
  Status DoSetResourceGroup(const api::models::ResourceGroup& group);
  // An empty record when the user skipped the choice among groups of one name.
  Result<api::models::ResourceGroup> GetResourceGroupByName(std::string_view name);

  // Organisation and space, looked up in the targeted region.
  Status SetOrganization(std::string_view name);
  Status DoSetOrganization(const api::models::OrganizationFields& org);
  Status SetOrganizationInteractively();
  Result<std::vector<api::models::OrganizationFields>> GetAvailableOrganizations();
  Status SetSpace(std::string_view name);
  Status DoSetSpace(const api::models::SpaceFields& space);
  Status SetSpaceInteractively();
  Result<std::vector<api::models::SpaceFields>> Spaces();

  // Region switch: a failure after the organisation is cleared logs out and forgets the
  // endpoint.
  Status SetRegion(std::string_view name);
  Result<api::models::Region> GetRegionByName(std::string_view name);

  sdk::terminal::UI& UI() { return ui_; }
  core_config::ReadWriter& Config() { return config_; }
  const Repositories& Repos() const { return repos_; }

 private:
  sdk::terminal::UI& ui_;
  core_config::ReadWriter& config_;
  Repositories repos_;
  std::map<std::string, api::models::V2Account> v2AccountCache_;
};

// The numbered choices; an empty record when the user pressed Enter.
Result<api::models::OrganizationFields> PromptForOrg(
    sdk::terminal::UI& ui, const std::vector<api::models::OrganizationFields>& orgs);
Result<api::models::SpaceFields> PromptForSpace(
    sdk::terminal::UI& ui, const std::vector<api::models::SpaceFields>& spaces);

}  // namespace zt::commands::root

namespace zt::commands::root {
// The prompt options of the numbered choices: the default not shown (and an answer needed).
sdk::terminal::PromptOptions HiddenDefault();
sdk::terminal::PromptOptions RequiredHiddenDefault();
}  // namespace zt::commands::root
