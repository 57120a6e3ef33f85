// org-role-set: the org membership and role change.
#include <gtest/gtest.h>

#include "commands/account/roles_fixture.h"

namespace zt::commands::account::testing {
namespace {

// The order matters: the user is made a member of the org first and is given the role second. Both
// PUTs name the region in the query and the user in the body.
TEST_F(OrgRoleChangeTest, SetMakesTheUserAMemberThenGivesTheRoleBothInTheRegion) {
  auto set = Zt({"org-role-set", "ann@example.com", "org-1", "OrgManager"});
  EXPECT_EQ(set.exit_code, 0) << set.err;
  EXPECT_EQ(set.out,
            "Assigning role OrgManager to user ann@example.com in org org-1 as "
            "user@example.com...\nOK\n");
  // The whole list is compared, so an extra request or a changed order fails the test as well.
  // OrgManager becomes the managers collection in the path.
  EXPECT_EQ(Sent(), (std::vector<std::string>{
                        kFindOrg1, "PUT /v2/organizations/org-guid-1/users?region=us-south " + kAnn,
                        "PUT /v2/organizations/org-guid-1/managers?region=us-south " + kAnn}));
}

TEST_F(OrgRoleChangeTest, SetStopsWhenTheMembershipFails) {
  // Only the membership request is made to fail, with a percent sign and braces in its description
  // that must reach the output unchanged.
  platform_.RouteForHost(Host("kvrp"), "PUT", "/v2/organizations/org-guid-1/users",
                         FakeResponse{500, R"({"code":1,"description":"100% down {{.X}}"})"});
  runner_.AllowPlaceholderText();  // the server's text is echoed as it is
  auto set = Zt({"org-role-set", "ann@example.com", "org-1", "BillingManager"});
  EXPECT_EQ(set.exit_code, 1);
  EXPECT_NE(set.out.find("100% down {{.X}}"), std::string::npos) << set.out;
  // rfind with position 0 matches only at the start, so this checks a prefix and leaves the rest
  // of the error text open.
  EXPECT_EQ(set.out.rfind("Assigning role BillingManager to user ann@example.com in org org-1 "
                          "as user@example.com...\nFAILED\n",
                          0),
            0u)
      << set.out;
  // The one PUT is the failed membership; the request for the billing manager role must not follow
  // it.
  EXPECT_EQ(Requests("PUT").size(), 1u);
}

TEST_F(OrgRoleChangeTest, RefusesAnyRoleButTheThreeBeforeAnythingIsSent) {
  // Role names are matched with their letter case, so "orgmanager" and "ORGAUDITOR" fail like
  // names that are no org role. The last case shows that org-role-unset keeps the same rule.
  const std::vector<std::vector<std::string>> cases = {
      {"org-role-set", "ann@example.com", "org-1", "orgmanager"},
      {"org-role-set", "ann@example.com", "org-1", "OrgUser"},
      {"org-role-set", "ann@example.com", "org-1", "SpaceManager"},
      {"org-role-unset", "ann@example.com", "org-1", "ORGAUDITOR"},
  };
  for (const auto& words : cases) {
    SCOPED_TRACE(words[0] + " " + words[3]);
    auto refused = Zt(words);
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_EQ(refused.out, "FAILED\nUnrecognized role: \"" + words[3] + "\".\n\n");
  }
  // The log is not cleared between the cases, so this one check covers all of them.
  EXPECT_TRUE(platform_.Requests().empty());
}

// The failure stands without the "Assigning role" line, because the org is resolved first.
// org-role-unset works the other way round and prints its line before the look-up.
TEST_F(OrgRoleChangeTest, SetLooksTheOrgUpBeforeItPrintsAnything) {
  auto missing = Zt({"org-role-set", "ann@example.com", "org-9", "OrgAuditor"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.out, "FAILED\nOrganization org-9 was not found.\n\n");
  EXPECT_TRUE(Requests("PUT").empty());
}

}  // namespace
}  // namespace zt::commands::account::testing
