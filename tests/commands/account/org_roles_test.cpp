// org-roles: the sorted table of a user's org roles.
#include <gtest/gtest.h>

#include "commands/account/roles_fixture.h"

namespace zt::commands::account::testing {
namespace {

// Rows are sorted by org and then by role, whatever listing they came from. The comparison is by
// byte, which puts "Zeta" before "alpha" because capitals have the lower codes. The first column
// is padded to its widest cell, "Organization", plus a gap of three spaces; the last column gets
// the gap only.
const std::string kOrgRolesTable =
    "OK\n"
    "Organization   Role   \n"
    "Beta           BillingManager   \n"
    "Zeta           OrgAuditor   \n"
    "Zeta           OrgManager   \n"
    "alpha          OrgAuditor   \n";

TEST_F(RolesTableTest, OrgRolesOfTheLoggedInUserSortedByteWise) {
  ServeUserOrgs("uaa-user-1");
  auto roles = Zt({"org-roles"});
  EXPECT_EQ(roles.exit_code, 0) << roles.err;
  EXPECT_EQ(roles.out,
            "Retrieving all organization roles of user@example.com...\n" + kOrgRolesTable);
  // One listing is asked for each role, in this order, and none carries a region.
  EXPECT_EQ(Sent(),
            (std::vector<std::string>{"GET /v2/users/uaa-user-1/audited_organizations",
                                      "GET /v2/users/uaa-user-1/billing_managed_organizations",
                                      "GET /v2/users/uaa-user-1/managed_organizations"}));
}

TEST_F(RolesTableTest, OrgRolesOfAnotherUserTakeTheLastMatchingAccountUser) {
  ServeAccountUsers(
      {api::testing::AccountUserResource("m-1", "ann@example.com", {{"UAA", "uaa-ann-old"}}),
       api::testing::AccountUserResource("m-2", "bob@example.com", {{"UAA", "uaa-bob"}}),
       api::testing::AccountUserResource("m-3", "ann@example.com", {{"UAA", "uaa-ann"}})});
  ServeUserOrgs("uaa-ann");
  auto roles = Zt({"org-roles", "-u", "ann@example.com"});
  EXPECT_EQ(roles.exit_code, 0) << roles.err;
  EXPECT_EQ(roles.out,
            "Retrieving all organization roles of ann@example.com...\n" + kOrgRolesTable);
  // The account's users are listed first, since the org listings need the UAA id found there.
  EXPECT_EQ(Sent()[0], "GET /v1/accounts/account-1/users");

  // Compared exactly: another case is another user.
  auto unknown = Zt({"org-roles", "-u", "Ann@example.com"});
  EXPECT_EQ(unknown.exit_code, 1);
  EXPECT_EQ(unknown.out,
            "Retrieving all organization roles of Ann@example.com...\nFAILED\n"
            "Unknown user ID Ann@example.com\n\n");
}

TEST_F(RolesTableTest, OrgRolesOfAnotherUserNeedATargetedAccount) {
  ServeUserOrgs("uaa-user-1");
  std::string config = runner_.home_dir().Read(".zantrel/config.json");
  // 18 is the length of "GUID":"account-1" with its quotes: 6 for the key, 1 for the colon and 11
  // for the value. Another account id in the fixture needs another count.
  config.replace(config.find(R"("GUID":"account-1")"), 18, R"("GUID":"")");
  Write(runner_.config_dir() + "/config.json", config);
  auto refused = Zt({"org-roles", "-u", "ann@example.com"});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.out.rfind("FAILED\nNo account targeted.", 0), 0u) << refused.out;
  // This must come before the plain org-roles below, which does send requests.
  EXPECT_TRUE(platform_.Requests().empty());
  // The logged-in user's own roles need no account.
  EXPECT_EQ(Zt({"org-roles"}).exit_code, 0);
}

TEST_F(RolesTableTest, OrgRolesWithoutRolesShowTheHeaderAndFailuresShowNoTable) {
  ServeUserOrgs("uaa-user-2");
  // The pattern covers all three role listings of the logged-in user with empty ones. The roles
  // served above belong to another id and must not show up.
  api::testing::RouteCFListing(platform_, Host("kvrp"), "/v2/users/uaa-user-1/*", {});
  auto none = Zt({"org-roles"});
  EXPECT_EQ(none.exit_code, 0) << none.err;
  EXPECT_EQ(none.out,
            "Retrieving all organization roles of user@example.com...\nOK\n"
            "Organization   Role   \n");

  // managed_organizations is the last of the three listings, so the failure comes after two good
  // answers.
  platform_.RouteForHost(Host("kvrp"), "GET", "/v2/users/uaa-user-1/managed_organizations",
                         FakeResponse{500, R"({"code":1,"description":"down"})"});
  auto failed = Zt({"org-roles"});
  EXPECT_EQ(failed.exit_code, 1);
  EXPECT_EQ(
      failed.out.rfind("Retrieving all organization roles of user@example.com...\nFAILED\n", 0), 0u)
      << failed.out;
  // Not even the header may appear: the table is printed only once all listings have succeeded.
  EXPECT_EQ(failed.out.find("Organization   Role"), std::string::npos);

  // The command takes no positional argument, so an org name is a usage error.
  EXPECT_EQ(Zt({"org-roles", "org-1"}).exit_code, 2);
}

}  // namespace
}  // namespace zt::commands::account::testing
