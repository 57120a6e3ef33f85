// org-role-unset: the removal of an org role.
#include <gtest/gtest.h>

#include "commands/account/roles_fixture.h"

namespace zt::commands::account::testing {
namespace {

TEST_F(OrgRoleChangeTest, UnsetSendsOneRemovalWithoutTheRegion) {
  auto unset = Zt({"org-role-unset", "ann@example.com", "org-1", "OrgAuditor"});
  EXPECT_EQ(unset.exit_code, 0) << unset.err;
  EXPECT_EQ(unset.out,
            "Removing role OrgAuditor from user ann@example.com in org org-1 as "
            "user@example.com...\nOK\n");
  // One DELETE follows the look-up, with no region in its query. The user's membership in the org
  // is left alone: no request goes to the users collection.
  EXPECT_EQ(Sent(), (std::vector<std::string>{
                        kFindOrg1, "DELETE /v2/organizations/org-guid-1/auditors " + kAnn}));

  // Without this the DELETE of the first run would still be in the log and fail the last check.
  platform_.ClearRequests();
  // Org names are compared with their letter case, so "Org-1" does not find org-1.
  auto missing = Zt({"org-role-unset", "ann@example.com", "Org-1", "OrgAuditor"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.out,
            "Removing role OrgAuditor from user ann@example.com in org Org-1 as "
            "user@example.com...\nFAILED\nOrganization Org-1 was not found.\n\n");
  EXPECT_TRUE(Requests("DELETE").empty());
}
}  // namespace
}  // namespace zt::commands::account::testing
