// The fixture of the org and space role commands: the proxy serves org "org-1" (org-guid-1)
// of region us-south with its space "space-1" (space-guid-1), takes every role change,
// and lists the users of each role as a test gives them.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "api/support/platform_service_fixture.h"
#include "commands/account/account_fixture.h"

namespace zt::commands::account::testing {

class RoleCommandTest : public AccountCommandTest {
 protected:
  RoleCommandTest() {
    ServeOrgs({api::testing::OrgResource("org-guid-1", "org-1", "us-south")});
    api::testing::RouteCFListing(platform_, Host("kvrp"), "/v2/organizations/org-guid-1/spaces",
                                 {api::testing::SpaceResource("space-guid-1", "space-1")});
    platform_.RouteForHost(Host("kvrp"), "PUT", "/v2/*", FakeResponse{201, "{}"});
    platform_.RouteForHost(Host("kvrp"), "DELETE", "/v2/*", FakeResponse{204, ""});
  }

  void ServeOrgs(std::vector<std::string> orgs) {
    api::testing::RouteCFListing(platform_, Host("kvrp"), "/v2/organizations", std::move(orgs));
  }

  // GET `path` of the proxy lists users of these names; an empty name is a user without.
  void ServeUsers(const std::string& path, const std::vector<std::string>& usernames) {
    std::vector<std::string> users;
    for (const std::string& name : usernames) {
      users.push_back(api::testing::CFResource("guid-of-" + (name.empty() ? "nameless" : name),
                                               {{"username", name}}));
    }
    api::testing::RouteCFListing(platform_, Host("kvrp"), path, std::move(users));
  }

  // Every request as "METHOD path?query", and the body after a blank when there is one.
  std::vector<std::string> Sent() const {
    std::vector<std::string> sent;
    for (const RecordedRequest& request : platform_.Requests()) {
      std::string line = request.method + " " + request.path;
      if (!request.query.empty()) line += "?" + request.query;
      if (!request.body.empty()) line += " " + request.body;
      sent.push_back(line);
    }
    return sent;
  }
};

// The look-ups of the targeted region that every org command starts with.
inline const std::string kFindOrg1 = "GET /v2/organizations?q=name%3Aorg-1&region=us-south";
inline const std::string kFindSpace1 =
    "GET /v2/organizations/org-guid-1/spaces?q=name%3Aspace-1&region=us-south";

// The user whose role changes the tests send.
inline const std::string kAnn = R"({"username":"ann@example.com"})";

using OrgRoleChangeTest = RoleCommandTest;
using SpaceRoleChangeTest = RoleCommandTest;

// The users of each role of org-1 and space-1, for org-users and space-users.
class UserTablesTest : public RoleCommandTest {
 protected:
  UserTablesTest() {
    ServeUsers("/v2/organizations/org-guid-1/managers", {"ann@example.com", ""});
    ServeUsers("/v2/organizations/org-guid-1/billing_managers", {});
    ServeUsers("/v2/organizations/org-guid-1/auditors", {"100%{{.X}}@example.com"});
    ServeUsers("/v2/organizations/org-guid-1/users", {"ann@example.com", "bob@example.com"});
    ServeUsers("/v2/spaces/space-guid-1/managers", {"ann@example.com"});
    ServeUsers("/v2/spaces/space-guid-1/developers", {"bob@example.com", "cy@example.com"});
    ServeUsers("/v2/spaces/space-guid-1/auditors", {});
  }
};

// The orgs a user holds roles in, and the account's users, for org-roles and space-roles.
class RolesTableTest : public RoleCommandTest {
 protected:
  void ServeUserOrgs(const std::string& user_guid) {
    const std::string base = "/v2/users/" + user_guid;
    api::testing::RouteCFListing(platform_, Host("kvrp"), base + "/audited_organizations",
                                 {api::testing::OrgResource("o-z", "Zeta", "us-south"),
                                  api::testing::OrgResource("o-a", "alpha", "eu-gb")});
    api::testing::RouteCFListing(platform_, Host("kvrp"), base + "/billing_managed_organizations",
                                 {api::testing::OrgResource("o-b", "Beta", "us-south")});
    api::testing::RouteCFListing(platform_, Host("kvrp"), base + "/managed_organizations",
                                 {api::testing::OrgResource("o-z", "Zeta", "us-south")});
  }
  void ServeAccountUsers(std::vector<std::string> users) {
    api::testing::RoutePagedListing(platform_, api::testing::PageLayout::kNextURL,
                                    "/v1/accounts/account-1/users", std::move(users), 50);
  }
};

}  // namespace zt::commands::account::testing
