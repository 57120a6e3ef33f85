/*
 * Turns both generations of account records into one Account, answers questions about the session
 * from the configuration, and resets parts of the target by storing empty records. It keeps no
 * state between calls: session state is read from and written to the configuration passed in.
 */
#include "commands/root/target_record.h"

#include "commands/requirements.h"
#include "sdk/configuration/core_config/repository.h"

namespace zt::commands::root {

namespace {
constexpr std::string_view kDedicated = "dedicated";
}

Account GetAccountFromV1Account(const api::models::Account& account) {
  // The values are positional and must follow the field order of Account. The last one leaves
  // Organizations empty, so AccountHasOrg is false for such an account.
  return Account{
      account.Guid, account.Name, account.LinkedAccount("UVD").Guid, account.OwnerUserId, {}};
}

Account GetAccountFromV2Account(const api::models::V2Account& account) {
  return Account{account.Guid, account.Name, "", account.OwnerUserId, account.Organizations};
}

bool ShouldQueryV1Account(const core_config::Reader& config) {
  return !config.IAMToken().empty() && config.CloudType() != kDedicated;
}

bool IsDedicatedUserConnectedToIAM(const core_config::Reader& config) {
  return !config.IAMToken().empty() && config.CloudType() == kDedicated;
}

bool IsDedicatedCloudHasIAM(const core_config::Reader& config) {
  return !config.IAMEndpoint().empty() && config.CloudType() == kDedicated;
}

bool AccountHasOrg(const Account& account, std::string_view org_guid) {
  // Without this test an organisation record with an empty GUID would match an empty argument.
  if (org_guid.empty()) return false;
  for (const auto& org : account.Organizations) {
    if (org.GUID == org_guid) return true;
  }
  return false;
}

bool ResourceGroupSupported(const core_config::Reader& config) {
  return Requirements{.ResourceServiceEnabled = true}.Check(config).has_value();
}

void ClearAccount(core_config::ReadWriter& config) { config.SetAccount({}); }

void ClearResourceGroup(core_config::ReadWriter& config) { config.SetResourceGroup({}); }

void ClearOrgAndSpace(core_config::ReadWriter& config) {
  config.SetOrganizationFields({});
  // The space goes too, since it would otherwise belong to an organisation that is no longer
  // targeted.
  ClearSpace(config);
}

void ClearSpace(core_config::ReadWriter& config) { config.SetSpaceFields({}); }

}  // namespace zt::commands::root

namespace zt::commands::root {

sdk::terminal::PromptOptions HiddenDefault() {
  sdk::terminal::PromptOptions options;
  options.hide_default = true;
  return options;
}

sdk::terminal::PromptOptions RequiredHiddenDefault() {
  sdk::terminal::PromptOptions options = HiddenDefault();
  options.required = true;
  return options;
}

}  // namespace zt::commands::root
