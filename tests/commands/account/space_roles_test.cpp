// space-roles: the sorted table of a user's space roles.
#include <gtest/gtest.h>

#include "commands/account/roles_fixture.h"

namespace zt::commands::account::testing {
namespace {

using api::testing::OrgResource;
using api::testing::SpaceResource;

TEST_F(RolesTableTest, SpaceRolesOfTheUserInOneOfTheUsersOrgs) {
  api::testing::RouteCFListing(platform_, Host("kvrp"), "/v2/users/uaa-user-1/organizations",
                               {OrgResource("org-guid-1", "org-1", "us-south")});
  const std::string base = "/v2/users/uaa-user-1/";
  // The three space listings stand for three roles: audited_spaces gives SpaceAuditor,
  // managed_spaces SpaceManager and plain spaces SpaceDeveloper. Beta is served in two of them and
  // so must give two rows.
  api::testing::RouteCFListing(platform_, Host("kvrp"), base + "audited_spaces",
                               {SpaceResource("s-a", "alpha")});
  api::testing::RouteCFListing(platform_, Host("kvrp"), base + "managed_spaces",
                               {SpaceResource("s-b", "Beta")});
  api::testing::RouteCFListing(platform_, Host("kvrp"), base + "spaces",
                               {SpaceResource("s-b", "Beta")});
  auto roles = Zt({"space-roles", "org-1"});
  EXPECT_EQ(roles.exit_code, 0) << roles.err;
  // Rows follow the space name in byte order, so "Beta" comes before "alpha" although the audited
  // spaces are requested first. The two Beta rows keep the request order, managed before
  // developer.
  EXPECT_EQ(roles.out,
            "Retrieving all space roles of user@example.com under organization org-1...\nOK\n"
            "Space   Role   \n"
            "Beta    SpaceManager   \n"
            "Beta    SpaceDeveloper   \n"
            "alpha   SpaceAuditor   \n");
  // The org is looked up by name among the user's own orgs, and its guid then filters the three
  // space listings.
  EXPECT_EQ(Sent(), (std::vector<std::string>{
                        "GET /v2/users/uaa-user-1/organizations?q=name:org-1",
                        "GET /v2/users/uaa-user-1/audited_spaces?q=organization_guid:org-guid-1",
                        "GET /v2/users/uaa-user-1/managed_spaces?q=organization_guid:org-guid-1",
                        "GET /v2/users/uaa-user-1/spaces?q=organization_guid:org-guid-1"}));

  // The progress line is printed before the look-up, so it precedes FAILED even for an org the
  // user does not have.
  auto foreign = Zt({"space-roles", "org-9"});
  EXPECT_EQ(foreign.exit_code, 1);
  EXPECT_EQ(foreign.out,
            "Retrieving all space roles of user@example.com under organization org-9...\nFAILED\n"
            "Organization 'org-9' was not found.\n\n");
  EXPECT_EQ(Zt({"space-roles", "org-1", "space-1"}).exit_code, 2);
}
}  // namespace
}  // namespace zt::commands::account::testing
