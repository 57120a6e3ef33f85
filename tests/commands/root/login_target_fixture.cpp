/*
 * Builds the default session that the login and target tests start from: the constructor routes
 * the prompts, token services, accounts, resource groups, organisations and spaces on the fake
 * platform, and the two helpers at the end produce its organisation and space records. The records
 * refer to each other by guid, so an id has to be changed everywhere at once.
 */
#include "commands/root/login_target_fixture.h"

#include <nlohmann/json.hpp>

namespace zt::commands::root::testing {

SessionTest::SessionTest() {
  routes::RouteLoginPrompts(platform_, Host("login"),
                            {{"username", {"text", "Email"}},
                             {"password", {"password", "Password"}},
                             {"passcode", {"password", "Server passcode"}}},
                            Url("uaa"));
  routes::RouteIAMDiscovery(platform_, Host("iam"),
                            {{"token_endpoint", Url("iam") + "/identity/token"},
                             {"passcode_endpoint", Url("iam") + "/identity/passcode"}});
  platform_.ServeIdentityTokens(identity_);
  platform_.ServeUaaTokens(identity_);
  // The v1 and v2 listings describe the same two accounts; the linked account uvd-9 appears only
  // in v1.
  RouteV1Accounts({routes::V1AccountResource("account-1", "Main", "BSS"),
                   routes::V1AccountResource("account-2", "Other", "BSS", {{"uvd-9", "UVD"}})});
  RouteV2Accounts(
      {routes::V2AccountResource("account-1", "Main", "user@example.com", {{"org-1", "us-south"}}),
       routes::V2AccountResource("account-2", "Other", "someone@example.com",
                                 {{"org-2", "us-south"}})});
  // One default group for each account, so that targeting either finds one: group-1 for account-1,
  // group-2 for account-2.
  routes::RouteResourceGroups(platform_,
                              {routes::ResourceGroupJson("group-1", "Default", "account-1", true),
                               routes::ResourceGroupJson("group-2", "Default", "account-2", true)});
  RouteOrgs({Org("org-1", "dev"), Org("org-2", "prod")});
  RouteSpaces("org-1", {Space("space-1", "test"), Space("space-2", "stage")});
  // Org() gives each organisation the quota guid quota-1, so this one route answers the quota
  // lookup for all of them.
  platform_.RouteForHost(Host("kvrp"), "GET", "/v2/quota_definitions/quota-1",
                         FakeResponse{200, routes::QuotaResource("quota-1", "default")});
}

std::string SessionTest::Org(const std::string& guid, const std::string& name,
                             const std::string& region) {
  return routes::CFResource(guid, {{"name", name},
                                   {"region", region},
                                   {"status", "active"},
                                   {"quota_definition_guid", "quota-1"}});
}

std::string SessionTest::Space(const std::string& guid, const std::string& name) {
  return routes::CFResource(guid, {{"name", name}, {"allow_ssh", true}});
}

}  // namespace zt::commands::root::testing
