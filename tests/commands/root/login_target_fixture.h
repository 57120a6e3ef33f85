// A platform with a whole session behind it for the login and target tests: the login
// server's prompts, the identity discovery and token services, the UAA, the accounts, the
// resource groups and the Cloud Foundry organisations, spaces and quotas.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "api/support/platform_service_fixture.h"
#include "commands/root/root_fixture.h"

namespace zt::commands::root::testing {

namespace routes = zt::api::testing;

class SessionTest : public RootCommandTest {
 protected:
  SessionTest();

  static std::string Org(const std::string& guid, const std::string& name,
                         const std::string& region = "us-south");
  static std::string Space(const std::string& guid, const std::string& name);

  void RouteV1Accounts(std::vector<std::string> accounts) {
    routes::RouteCFListing(platform_, Host("accountmanagement"), "/v1/accounts",
                           std::move(accounts));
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
    ZtResult result = Zt(
        {"login", "-a", Url("api"), "--no-iam", "-u", "user@example.com", "-p", "secret-password"},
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
