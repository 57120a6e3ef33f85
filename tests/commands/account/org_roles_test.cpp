// org-roles and space-roles: the sorted roles tables.
#include <gtest/gtest.h>

#include "commands/account/roles_ground.h"

namespace zt::commands::account::testing {
namespace {

using api::testing::OrgResource;
using api::testing::SpaceResource;

class RolesTableTest : public RoleCommandTest {
 protected:
  void ServeUserOrgs(const std::string& user_guid) {
    const std::string base = "/v2/users/" + user_guid;
    api::testing::RouteCFListing(platform_, Host("kvrp"), base + "/audited_organizations",
                                 {OrgResource("o-z", "Zeta", "us-south"),
                                  OrgResource("o-a", "alpha", "eu-de")});
    api::testing::RouteCFListing(platform_, Host("kvrp"), base + "/billing_managed_organizations",
                                 {OrgResource("o-b", "Beta", "us-south")});
    api::testing::RouteCFListing(platform_, Host("kvrp"), base + "/managed_organizations",
                                 {OrgResource("o-z", "Zeta", "us-south")});
  }
  void ServeAccountUsers(std::vector<std::string> users) {
    api::testing::RoutePagedListing(platform_, api::testing::PageLayout::kNextURL,
                                    "/v1/accounts/account-1/users", std::move(users), 50);
  }
};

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
  EXPECT_EQ(roles.out, "Retrieving all organization roles of user@example.com...\n" + kOrgRolesTable);
  EXPECT_EQ(Sent(), (std::vector<std::string>{
                        "GET /v2/users/uaa-user-1/audited_organizations",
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
  EXPECT_EQ(roles.out, "Retrieving all organization roles of ann@example.com...\n" + kOrgRolesTable);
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
  config.replace(config.find(R"("GUID":"account-1")"), 18, R"("GUID":"")");
  Write(runner_.config_dir() + "/config.json", config);
  auto refused = Zt({"org-roles", "-u", "ann@example.com"});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.out.rfind("FAILED\nNo account targeted.", 0), 0u) << refused.out;
  EXPECT_TRUE(platform_.Requests().empty());
  // The logged-in user's own roles need no account.
  EXPECT_EQ(Zt({"org-roles"}).exit_code, 0);
}

TEST_F(RolesTableTest, OrgRolesWithoutRolesShowTheHeaderAndFailuresShowNoTable) {
  ServeUserOrgs("uaa-user-2");
  api::testing::RouteCFListing(platform_, Host("kvrp"), "/v2/users/uaa-user-1/*", {});
  auto none = Zt({"org-roles"});
  EXPECT_EQ(none.exit_code, 0) << none.err;
  EXPECT_EQ(none.out, "Retrieving all organization roles of user@example.com...\nOK\n"
                      "Organization   Role   \n");

  platform_.RouteForHost(Host("kvrp"), "GET", "/v2/users/uaa-user-1/managed_organizations",
                         FakeResponse{500, R"({"code":1,"description":"down"})"});
  auto failed = Zt({"org-roles"});
  EXPECT_EQ(failed.exit_code, 1);
  EXPECT_EQ(failed.out.rfind("Retrieving all organization roles of user@example.com...\nFAILED\n", 0),
            0u)
      << failed.out;
  EXPECT_EQ(failed.out.find("Organization   Role"), std::string::npos);

  EXPECT_EQ(Zt({"org-roles", "org-1"}).exit_code, 2);
}

TEST_F(RolesTableTest, SpaceRolesOfTheUserInOneOfTheUsersOrgs) {
  api::testing::RouteCFListing(platform_, Host("kvrp"), "/v2/users/uaa-user-1/organizations",
                               {OrgResource("org-guid-1", "org-1", "us-south")});
  const std::string base = "/v2/users/uaa-user-1/";
  api::testing::RouteCFListing(platform_, Host("kvrp"), base + "audited_spaces",
                               {SpaceResource("s-a", "alpha")});
  api::testing::RouteCFListing(platform_, Host("kvrp"), base + "managed_spaces",
                               {SpaceResource("s-b", "Beta")});
  api::testing::RouteCFListing(platform_, Host("kvrp"), base + "spaces",
                               {SpaceResource("s-b", "Beta")});
  auto roles = Zt({"space-roles", "org-1"});
  EXPECT_EQ(roles.exit_code, 0) << roles.err;
  EXPECT_EQ(roles.out,
            "Retrieving all space roles of user@example.com under organization org-1...\nOK\n"
            "Space   Role   \n"
            "Beta    SpaceManager   \n"
            "Beta    SpaceDeveloper   \n"
            "alpha   SpaceAuditor   \n");
  EXPECT_EQ(Sent(), (std::vector<std::string>{
                        "GET /v2/users/uaa-user-1/organizations?q=name:org-1",
                        "GET /v2/users/uaa-user-1/audited_spaces?q=organization_guid:org-guid-1",
                        "GET /v2/users/uaa-user-1/managed_spaces?q=organization_guid:org-guid-1",
                        "GET /v2/users/uaa-user-1/spaces?q=organization_guid:org-guid-1"}));

  auto foreign = Zt({"space-roles", "org-9"});
  EXPECT_EQ(foreign.exit_code, 1);
  EXPECT_EQ(foreign.out,
            "Retrieving all space roles of user@example.com under organization org-9...\nFAILED\n"
            "Organization 'org-9' was not found.\n\n");
  EXPECT_EQ(Zt({"space-roles", "org-1", "space-1"}).exit_code, 2);
}

}  // namespace
}  // namespace zt::commands::account::testing
