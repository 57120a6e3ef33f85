// space-users: the user tables of a space by role.
#include <gtest/gtest.h>

#include "commands/account/roles_fixture.h"

namespace zt::commands::account::testing {
namespace {

TEST_F(UserTablesTest, SpaceUsersPrintsThreeTablesOfTheSpace) {
  auto users = Zt({"space-users", "org-1", "space-1"});
  EXPECT_EQ(users.exit_code, 0) << users.err;
  // A role without users still prints its header and one blank row of three spaces, as under SPACE
  // AUDITORS. The tables come in the order of the three requests.
  EXPECT_EQ(users.out,
            "Getting users in org org-1 / space space-1 as user@example.com\n"
            "SPACE MANAGERS   \n"
            "ann@example.com   \n"
            "\n"
            "SPACE DEVELOPER   \n"
            "bob@example.com   \n"
            "cy@example.com   \n"
            "\n"
            "SPACE AUDITORS   \n"
            "   \n");
  EXPECT_EQ(Sent(),
            (std::vector<std::string>{
                kFindOrg1, kFindSpace1, "GET /v2/spaces/space-guid-1/managers",
                "GET /v2/spaces/space-guid-1/developers", "GET /v2/spaces/space-guid-1/auditors"}));

  // org-1 is found and space-9 is not, so the message names the space. The progress line is
  // already out by then, which is why it stands before FAILED.
  auto missing = Zt({"space-users", "org-1", "space-9"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.out,
            "Getting users in org org-1 / space space-9 as user@example.com\nFAILED\n"
            "Space space-9 was not found.\n\n");
}
}  // namespace
}  // namespace zt::commands::account::testing
