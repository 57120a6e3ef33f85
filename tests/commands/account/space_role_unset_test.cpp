// space-role-unset: the removal of a space role.
#include <gtest/gtest.h>

#include "commands/account/roles_fixture.h"

namespace zt::commands::account::testing {
namespace {

// The guid in the DELETE path has to come from the space look-up, so both look-ups precede the
// removal. Sent() is compared as a whole list: one more request, such as an org role change, would
// fail the test.
TEST_F(SpaceRoleChangeTest, UnsetSendsOneRemovalWithoutTheRegionAndNoOrgChange) {
  auto unset = Zt({"space-role-unset", "ann@example.com", "org-1", "space-1", "SpaceAuditor"});
  EXPECT_EQ(unset.exit_code, 0) << unset.err;
  EXPECT_EQ(unset.out,
            "Removing role SpaceAuditor from user ann@example.com in org org-1 / space space-1 "
            "as user@example.com...\nOK\n");
  EXPECT_EQ(Sent(), (std::vector<std::string>{kFindOrg1, kFindSpace1,
                                              "DELETE /v2/spaces/space-guid-1/auditors " + kAnn}));
}
}  // namespace
}  // namespace zt::commands::account::testing
