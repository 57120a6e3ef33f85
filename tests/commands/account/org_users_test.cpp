// org-users: the user tables of an org by role.
#include <gtest/gtest.h>

#include "commands/account/roles_fixture.h"

namespace zt::commands::account::testing {
namespace {

TEST_F(UserTablesTest, OrgUsersPrintsThreeTablesWithoutTheRegionAndNoOK) {
  runner_.AllowPlaceholderText();  // the server's user name is echoed as it is
  auto users = Zt({"org-users", "org-1"});
  EXPECT_EQ(users.exit_code, 0) << users.err;
  // Each table is a heading and its rows, with a blank line between tables and no OK at the end. A
  // user without a name is shown by GUID, and a role without users still prints one empty row,
  // which is just the three-space gap.
  EXPECT_EQ(users.out,
            "Getting users in org 'org-1' as user@example.com...\n"
            "MANAGERS   \n"
            "ann@example.com   \n"
            "unknown username (GUID:guid-of-nameless)   \n"
            "\n"
            "BILLING MANAGERS   \n"
            "   \n"
            "\n"
            "AUDITORS   \n"
            "100%{{.X}}@example.com   \n");
  // The role listings carry no region here, while org-user-remove reads the same paths with one.
  EXPECT_EQ(Sent(),
            (std::vector<std::string>{kFindOrg1, "GET /v2/organizations/org-guid-1/managers",
                                      "GET /v2/organizations/org-guid-1/billing_managers",
                                      "GET /v2/organizations/org-guid-1/auditors"}));
}

// With -a a single table takes the place of the three role tables.
TEST_F(UserTablesTest, OrgUsersWithAllListsTheMembersOnly) {
  auto users = Zt({"org-users", "org-1", "-a"});
  EXPECT_EQ(users.exit_code, 0) << users.err;
  EXPECT_EQ(users.out,
            "Getting users in org 'org-1' as user@example.com...\n"
            "USERS   \n"
            "ann@example.com   \n"
            "bob@example.com   \n");
  // The members come from the users collection, and none of the role listings is read.
  EXPECT_EQ(Sent(),
            (std::vector<std::string>{kFindOrg1, "GET /v2/organizations/org-guid-1/users"}));
}

TEST_F(UserTablesTest, AFailedListingKeepsTheTablesAlreadyPrinted) {
  // The second listing fails, so the test can see both what was printed before it and what is not
  // asked after it.
  platform_.RouteForHost(Host("kvrp"), "GET", "/v2/organizations/org-guid-1/billing_managers",
                         FakeResponse{500, R"({"code":1,"description":"down"})"});
  auto failed = Zt({"org-users", "org-1"});
  EXPECT_EQ(failed.exit_code, 1);
  // Each table is printed as soon as its listing is in, so the managers stay in the output and
  // FAILED comes after them. org-roles, by contrast, shows no table at all when a listing fails.
  EXPECT_EQ(failed.out.rfind("Getting users in org 'org-1' as user@example.com...\n"
                             "MANAGERS   \n"
                             "ann@example.com   \n"
                             "unknown username (GUID:guid-of-nameless)   \n"
                             "\n"
                             "FAILED\n",
                             0),
            0u)
      << failed.out;
  // The auditors come third and must not be asked for once the billing managers have failed.
  EXPECT_TRUE(Requests("GET", "/v2/organizations/org-guid-1/auditors").empty());

  // The org is looked up before anything is printed.
  auto missing = Zt({"org-users", "org-9"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.out, "FAILED\nOrganization org-9 was not found.\n\n");
}

}  // namespace
}  // namespace zt::commands::account::testing
