// org-user-add: the org membership of a user.
#include <gtest/gtest.h>

#include "commands/account/roles_fixture.h"

namespace zt::commands::account::testing {
namespace {

TEST_F(OrgRoleChangeTest, UserAddMakesTheUserAMemberInTheRegion) {
  // A quote in the name stays inside the one JSON string.
  auto added = Zt({"org-user-add", "a\"b@example.com", "org-1"});
  EXPECT_EQ(added.exit_code, 0) << added.err;
  EXPECT_EQ(added.out, "Adding user a\"b@example.com into org org-1 as user@example.com...\nOK\n");
  EXPECT_EQ(Sent(), (std::vector<std::string>{
                        kFindOrg1, R"(PUT /v2/organizations/org-guid-1/users?region=us-south )"
                                   R"({"username":"a\"b@example.com"})"}));

  auto missing = Zt({"org-user-add", "ann@example.com", "org-9"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.out,
            "Adding user ann@example.com into org org-9 as user@example.com...\nFAILED\n"
            "Organization org-9 was not found.\n\n");
}
}  // namespace
}  // namespace zt::commands::account::testing
