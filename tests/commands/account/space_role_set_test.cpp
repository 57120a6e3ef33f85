// space-role-set: the org membership and the space role change.
#include <gtest/gtest.h>

#include "commands/account/roles_fixture.h"

namespace zt::commands::account::testing {
namespace {

// Checks space-role-set, and the refusals it shares with space-role-unset, by the printed text and
// by the requests the fixture recorded. A role change passes through fixed stages: the role name
// is checked, the progress line is printed, org and space are looked up, and only then are changes
// sent. Sent gives the requests in order, so the comparison also proves that the org membership is
// set before the space role.
TEST_F(SpaceRoleChangeTest, SetMakesTheUserAnOrgMemberThenGivesTheSpaceRole) {
  auto set = Zt({"space-role-set", "ann@example.com", "org-1", "space-1", "SpaceDeveloper"});
  EXPECT_EQ(set.exit_code, 0) << set.err;
  EXPECT_EQ(set.out,
            "Assigning role SpaceDeveloper to user ann@example.com in org org-1 / space space-1 "
            "as user@example.com...\nOK\n");
  EXPECT_EQ(Sent(), (std::vector<std::string>{
                        kFindOrg1, kFindSpace1,
                        "PUT /v2/organizations/org-guid-1/users?region=us-south " + kAnn,
                        "PUT /v2/spaces/space-guid-1/developers?region=us-south " + kAnn}));
}

TEST_F(SpaceRoleChangeTest, RefusesOtherRolesFirstAndNamesWhatIsNotFoundAfterTheProgressLine) {
  for (const char* command : {"space-role-set", "space-role-unset"}) {
    SCOPED_TRACE(command);
    // Role names are matched by case, so "spacedeveloper" is refused, and a role of orgs is no
    // role of a space.
    for (const char* role : {"spacedeveloper", "OrgManager"}) {
      auto refused = Zt({command, "ann@example.com", "org-1", "space-1", role});
      EXPECT_EQ(refused.exit_code, 1);
      EXPECT_EQ(refused.out, std::string("FAILED\nUnrecognized role: \"") + role + "\".\n\n");
    }
  }
  // Has to stand before the runs below, which do send look-ups.
  EXPECT_TRUE(platform_.Requests().empty());

  auto no_org = Zt({"space-role-set", "ann@example.com", "org-9", "space-1", "SpaceManager"});
  EXPECT_EQ(no_org.exit_code, 1);
  EXPECT_EQ(no_org.out,
            "Assigning role SpaceManager to user ann@example.com in org org-9 / space space-1 as "
            "user@example.com...\nFAILED\nOrganization org-9 was not found.\n\n");
  auto no_space = Zt({"space-role-unset", "ann@example.com", "org-1", "space-9", "SpaceManager"});
  EXPECT_EQ(no_space.exit_code, 1);
  EXPECT_EQ(no_space.out,
            "Removing role SpaceManager from user ann@example.com in org org-1 / space space-9 as "
            "user@example.com...\nFAILED\nSpace space-9 was not found.\n\n");
  // Covers both failed runs: a missing org or space leaves no half-made change, such as an org
  // membership without the space role.
  EXPECT_TRUE(Requests("PUT").empty());
  EXPECT_TRUE(Requests("DELETE").empty());
}

}  // namespace
}  // namespace zt::commands::account::testing
