// A platform with a whole session behind it for the login and target tests: the login
// server's prompts, the identity discovery and token services, the UAA, the accounts, the
// resource groups and the Cloud Foundry organisations, spaces and quotas.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "api/support/platform_routes.h"
#include "commands/root/root_test_support.h"

namespace zt::commands::root::testing {

namespace routes = zt::api::testing;

class SessionTest : public RootCommandTest {
 protected:
  SessionTest() {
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
    RouteV1Accounts({routes::V1AccountResource("account-1", "Main", "BSS"),
                     routes::V1AccountResource("account-2", "Other", "BSS",
                                               {{"uvd-9", "UVD"}})});
    RouteV2Accounts({routes::V2AccountResource("account-1", "Main", "user@example.com",
                                               {{"org-1", "us-south"}}),
                     routes::V2AccountResource("account-2", "Other", "someone@example.com",
                                               {{"org-2", "us-south"}})});
    routes::RouteResourceGroups(platform_,
                                {routes::ResourceGroupJson("group-1", "Default", "account-1", true),
                                 routes::ResourceGroupJson("group-2", "Default", "account-2", true)});
    RouteOrgs({Org("org-1", "dev"), Org("org-2", "prod")});
    RouteSpaces("org-1", {Space("space-1", "test"), Space("space-2", "stage")});
    platform_.RouteForHost(Host("kvrp"), "GET", "/v2/quota_definitions/quota-1",
                           FakeResponse{200, routes::QuotaResource("quota-1", "default")});
  }

  static std::string Org(const std::string& guid, const std::string& name,
                         const std::string& region = "us-south") {
    return routes::CFResource(guid, {{"name", name},
                                     {"region", region},
                                     {"status", "active"},
                                     {"quota_definition_guid", "quota-1"}});
  }
  static std::string Space(const std::string& guid, const std::string& name) {
    return routes::CFResource(guid, {{"name", name}, {"allow_ssh", true}});
  }

  void RouteV1Accounts(std::vector<std::string> accounts) {
    routes::RouteCFListing(platform_, Host("accountmanagement"), "/v1/accounts", std::move(accounts));
  }
  void RouteV2Accounts(std::vector<std::string> accounts) {
    routes::RouteCFListing(platform_, Host("accountmanagement"), "/coe/v2/accounts",
                           std::move(accounts));
  }
  void RouteOrgs(std::vector<std::string> orgs) {
    routes::RouteCFListing(platform_, Host("kvrp"), "/v2/organizations", std::move(orgs));
  }
  void RouteSpaces(const std::string& org_guid, std::vector<std::string> spaces) {
    routes::RouteCFListing(platform_, Host("kvrp"), "/v2/organizations/" + org_guid + "/spaces",
                           std::move(spaces));
  }

  // Requests to a path (any method), for counting.
  std::size_t CountRequests(const std::string& path) const {
    std::size_t count = 0;
    for (const auto& request : platform_.Requests()) count += request.path == path ? 1 : 0;
    return count;
  }

  zt::testing::FakeIdentity identity_;
};

// The login tests that change the user the token services answer for.
class LoginFlowTest : public SessionTest {
 protected:
  // The identity service and the UAA take the user for `identity` from now on.
  void ServeIdentity(const zt::testing::FakeIdentity& identity) {
    identity_ = identity;
    platform_.ServeIdentityTokens(identity_);
    platform_.ServeUaaTokens(identity_);
  }
};

// The target tests that log in first and then choose among listings of a given length.
class TargetChoiceTest : public SessionTest {
 protected:
  void LogInWithKey() {
    ZtResult result = Zt({"login", "-a", Url("api"), "--apikey", "my-api-key"});
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    platform_.ClearRequests();
  }
  // Logged in over the UAA alone with no account: organisations are not checked for access.
  void LogInWithoutAccount() {
    ZtResult result = Zt({"login", "-a", Url("api"), "--no-iam", "-u", "user@example.com", "-p",
                          "secret-password"},
                         "\n");
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    ASSERT_FALSE(Stored()->HasAccount());
    platform_.ClearRequests();
  }
  static std::vector<std::string> Orgs(int count) {
    std::vector<std::string> orgs;
    for (int i = 1; i <= count; ++i) {
      orgs.push_back(Org("o" + std::to_string(i), "org" + std::to_string(i)));
    }
    return orgs;
  }
  static std::vector<std::string> SpacesOf(int count) {
    std::vector<std::string> spaces;
    for (int i = 1; i <= count; ++i) {
      spaces.push_back(Space("s" + std::to_string(i), "space" + std::to_string(i)));
    }
    return spaces;
  }
};

}  // namespace zt::commands::root::testing
