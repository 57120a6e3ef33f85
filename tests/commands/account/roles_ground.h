// The ground of the org and space role commands: the proxy serves org "org-1" (org-guid-1)
// of region us-south with its space "space-1" (space-guid-1), takes every role change,
// and lists the users of each role as a test gives them.
#pragma once

#include <string>
#include <vector>

#include "api/support/platform_routes.h"
#include "commands/account/account_platform.h"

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

}  // namespace zt::commands::account::testing
