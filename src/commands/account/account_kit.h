// Look-ups and checks that the account commands share. None prints or prompts; the
// command decides what to show of the result.
#pragma once

#include <string>
#include <string_view>

#include "api/models/organization.h"
#include "api/models/space.h"
#include "toolkit/error.h"

namespace zt::sdk::configuration::core_config {
class Reader;
}
namespace zt::api::repositories {
class AccountRepository;
class OrgRepository;
class SpaceRepository;
}  // namespace zt::api::repositories

namespace zt::commands::account {

// The first org of that name in the region (none sent when empty); none is a
// ModelNotFoundError "Organization". Repository errors come back unchanged.
Result<api::models::OrganizationFields> findOrgByName(std::string_view org_name,
                                                      std::string_view region,
                                                      api::repositories::OrgRepository& orgs);

// The space of that name in the org; none is a ModelNotFoundError "Space", a failed request
// "Unable to find space ... in org ...." with the request's error on the next line.
Result<api::models::SpaceFields> findSpaceByName(std::string_view space_name,
                                                 std::string_view org_guid,
                                                 std::string_view org_name, std::string_view region,
                                                 api::repositories::SpaceRepository& spaces);

// Refuses every cloud type but exactly "public".
Status checkEnvironment(const sdk::configuration::core_config::Reader& config);

// Whether `username` owns the account, compared byte for byte.
Result<bool> isAccountOwner(std::string_view username, std::string_view account_id,
                            api::repositories::AccountRepository& accounts);

// Texts that several account commands say: "Retrieving all accounts of USER...",
// "Invitation is sent to EMAIL", the names coloured.
std::string RetrievingAccountsText(std::string_view username);
std::string InvitationSentText(std::string_view email);

// The account user commands' failures. `account` is shown as given (coloured or not, as the
// command shows it); the user and owner names are coloured here.
Error AccountUsersNotRead(std::string_view account, const Error& cause);
Error AccountUserNotFound(std::string_view user, std::string_view account_id);
Error NotAccountOwner(std::string_view username, std::string_view account_id);

}  // namespace zt::commands::account
