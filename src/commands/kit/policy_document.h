// What the user and service policy commands share: a policy built from the command-line
// flags or read from a policy JSON file, a resource group name turned into its ID, the
// printing of policies, and the account user behind a user name.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "api/models/account.h"
#include "api/models/policy.h"
#include "toolkit/error.h"

namespace zt::cmdline {
class Context;
}
namespace zt::sdk::configuration::core_config {
class Reader;
}
namespace zt::sdk::terminal {
class UI;
}
namespace zt::api::repositories {
class AccountRepository;
class ResourceGroupRepository;
class ServiceRoleRepository;
}  // namespace zt::api::repositories

namespace zt::commands::kit {

// The roles of that service (the system-defined ones for an empty service name), one per
// name in the order of the names, matched by exact display name.
Result<std::vector<api::models::PolicyRole>> GetRolesFromRoleNames(
    const std::vector<std::string>& names, std::string_view service,
    api::repositories::ServiceRoleRepository& repository);
Result<api::models::PolicyRole> GetRoleFromName(
    std::string_view name, std::string_view service,
    api::repositories::ServiceRoleRepository& repository);

// One resource from the flags that are given (also with an empty value) and the roles of
// "--roles" split at every comma, untrimmed.
Result<api::models::Policy> GeneratePolicy(const cmdline::Context& context,
                                           const sdk::configuration::core_config::Reader& config,
                                           api::repositories::ServiceRoleRepository& roles,
                                           api::repositories::ResourceGroupRepository& groups,
                                           sdk::terminal::UI& ui);

// The ID of the account's one group of that exact name, or of the one the user chooses.
Result<std::string> DetermineResourceGroup(std::string_view name, std::string_view account_id,
                                           api::repositories::ResourceGroupRepository& groups,
                                           sdk::terminal::UI& ui);

// The checks that the user and service policy commands make of their flags: a policy
// file or policy flags but not both ("--region" and "--resource-type" alone do not count
// as flags), and at most one of "--resource-group-name" and "--resource-group-id".
Status CheckFileOrFlags(const cmdline::Context& context);
Status CheckOneGroupFlag(const cmdline::Context& context);
// "'--roles' is required": a create from flags without roles.
Error RolesRequired();

// The new policy of a create or an update, from the file or the flags, on the account.
Result<api::models::Policy> NewPolicy(const cmdline::Context& context,
                                      const sdk::configuration::core_config::Reader& config,
                                      api::repositories::ServiceRoleRepository& roles,
                                      api::repositories::ResourceGroupRepository& groups,
                                      sdk::terminal::UI& ui);

// The end of a successful create or update: "OK", the message, an empty line and the
// policy. The policy exists: a failed look-up while printing only cuts the printout short.
void ShowChangedPolicy(std::string_view message, const api::models::Policy& policy,
                       sdk::terminal::UI& ui, api::repositories::ResourceGroupRepository& groups);

// The deletion of a policy: the question unless forced (asked before any look-up, so it
// names the subject as typed), the progress line, the deletion (with the look-up of the
// subject), "OK" and the done line. A "no" ends it as a success with nothing deleted.
struct PolicyDeletion {
  std::string question;
  std::string progress;
  std::function<Status()> remove;
  std::string done;
};
Status DeletePolicy(const PolicyDeletion& deletion, bool force, sdk::terminal::UI& ui);

// The policy JSON file at `path` ("~" for the home directory, "@" part of the name).
Result<api::models::Policy> ReadPolicyFile(std::string_view path);

// Puts the targeted account on the first resource; a policy without resources is refused,
// as it has no resource to carry the account.
Status SetPolicyAccount(api::models::Policy& policy, const std::string& account_id);

// The "ID" row is printed before any look-up; a failed resource-group look-up ends the
// printing there and is returned.
Status PrintPolicy(const api::models::Policy& policy, sdk::terminal::UI& ui,
                   api::repositories::ResourceGroupRepository& groups);
Status PrintPolicies(const std::vector<api::models::Policy>& policies, sdk::terminal::UI& ui,
                     api::repositories::ResourceGroupRepository& groups);

// The user of the account whose user ID is the name.
Result<api::models::AccountUser> GetAccountUser(std::string_view account_id,
                                                std::string_view user_name,
                                                api::repositories::AccountRepository& accounts);

}  // namespace zt::commands::kit
