/*
 * Runs the built zt's "groups" and "group" commands against the fake platform and compares exit
 * codes, output and the requests that arrived. The constructor registers one quota and one
 * organization for the details view to look up, and each test registers its own group listing
 * before it runs a command. Registering a path again changes what the next run sees, so the order
 * of routes and runs within a test matters.
 */
#include <gtest/gtest.h>

#include "commands/resource/resource_fixture.h"

namespace zt::commands::resource::testing {
namespace {

class GroupsTest : public ResourceCommandTest {
 protected:
  GroupsTest() {
    // GroupJson gives its groups the quota_id "q-1", so this route is what lets the Quota row show
    // "Trial Quota" instead of an id.
    platform_.Route("GET", "/v1/quota_definitions/q-1",
                    FakeResponse{200, QuotaJson("q-1", "Trial Quota")});
    platform_.Route(
        "GET", "/v2/organizations/org-1",
        FakeResponse{200, R"({"metadata":{"guid":"org-1"},"entity":{"name":"myorg"}})"});
  }
};

TEST_F(GroupsTest, ListsTheAccountsGroupsOrItsDefaultOne) {
  // A page size of 1 puts the two groups on separate pages, so both rows appear only if the
  // command goes on to the next page.
  ServeInstances("/v1/resource_groups",
                 {GroupJson("g-1", "default", "[]", true), GroupJson("g-2", "dev")}, 1);
  auto all = Zt({"groups"});
  EXPECT_EQ(all.exit_code, 0) << all.out;
  EXPECT_EQ(all.out,
            "Retrieving all resource groups under account Zantrel Test as user@example.com...\n"
            "OK\n"
            "Name      ID    Default Group   State   \n"
            "default   g-1   true            ACTIVE   \n"
            "dev       g-2   false           ACTIVE   \n");
  auto first = Requests("GET", "/v1/resource_groups").at(0);
  EXPECT_EQ(first.host, Host("rm"));
  EXPECT_EQ(first.query, "account_id=account-1");

  // The path now lists nothing. An empty result with --default still counts as success: exit code
  // 0 and a plain message after OK.
  ServeInstances("/v1/resource_groups", {});
  auto none = Zt({"groups", "--default"});
  EXPECT_EQ(none.exit_code, 0) << none.out;
  EXPECT_EQ(none.out,
            "Retrieving default resource group under account Zantrel Test as user@example.com...\n"
            "OK\n"
            "No resource group found\n");
  EXPECT_EQ(platform_.LastRequest().query, "account_id=account-1&default=true");

  // A surplus argument is a usage error and exits with 2, unlike a failed lookup, which exits with
  // 1.
  EXPECT_EQ(Zt({"groups", "extra"}).exit_code, 2);
}

TEST_F(GroupsTest, ShowsEachGroupOfTheNameWithItsQuotaAndLinkedOrgs) {
  // Of the four linkages of g-1 only the first gives a row: "us-south:org-1" splits into a region
  // and an org id. "org-2" has no region, "a:b:c" has too many parts, and org-3 has an origin
  // other than CF_ORG. The group "Dev" is there to show that names are matched with their case.
  ServeInstances("/v1/resource_groups",
                 {GroupJson("g-1", "dev",
                            R"([{"resource_id":"us-south:org-1","resource_origin":"CF_ORG"},
                     {"resource_id":"org-2","resource_origin":"CF_ORG"},
                     {"resource_id":"a:b:c","resource_origin":"CF_ORG"},
                     {"resource_id":"us-south:org-3","resource_origin":"OTHER"}])"),
                  GroupJson("g-2", "dev"), GroupJson("g-3", "Dev")});

  // With --id the output is the bare ids of both matches, without a progress line or OK, so a
  // script can read it directly.
  auto ids = Zt({"group", "dev", "--id"});
  EXPECT_EQ(ids.exit_code, 0) << ids.out;
  EXPECT_EQ(ids.out, "g-1\ng-2\n");

  auto details = Zt({"group", "dev"});
  EXPECT_EQ(details.exit_code, 0) << details.out;
  // The linked org's row joins the region from the resource_id with the name that was looked up:
  // "us-south:org-1" becomes "us-south:myorg". Trailing spaces are part of the comparison.
  EXPECT_EQ(details.out,
            "Retrieving resource group dev under account Zantrel Test as user@example.com...\n"
            "OK\n"
            "Multiple resource groups found.\n"
            "\n"
            "                             \n"
            "Name:                     dev   \n"
            "Account ID:               account-1   \n"
            "ID:                       g-1   \n"
            "Default Resource Group:   false   \n"
            "State:                    ACTIVE   \n"
            "Quota:                    Trial Quota   \n"
            "Linkages:                 Resource Name    Resource Origin      \n"
            "                          us-south:myorg   CF_ORG      \n"
            "                             \n"
            "\n"
            "                             \n"
            "Name:                     dev   \n"
            "Account ID:               account-1   \n"
            "ID:                       g-2   \n"
            "Default Resource Group:   false   \n"
            "State:                    ACTIVE   \n"
            "Quota:                    Trial Quota   \n"
            "Linkages:                 No linkage   \n");
  // The record covers both runs above, so a single request means that the --id run looked up no
  // org and that the details run asked for org-1 just once.
  auto orgs = Requests("GET", "/v2/organizations/org-1");
  ASSERT_EQ(orgs.size(), 1u);
  EXPECT_EQ(orgs[0].host, Host("kvrp"));
  EXPECT_EQ(orgs[0].Query("region"), "us-south");

  auto missing = Zt({"group", "DEV"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.out,
            "Retrieving resource group DEV under account Zantrel Test as user@example.com...\n"
            "FAILED\nResource group DEV was not found\n\n");
}

TEST_F(GroupsTest, AnOrgThatCannotBeReadEndsTheDetails) {
  // The linkage is well formed, so the lookup is really attempted, and its 500 answer fails the
  // whole command instead of dropping the row.
  ServeInstances(
      "/v1/resource_groups",
      {GroupJson("g-1", "dev", R"([{"resource_id":"eu-gb:org-9","resource_origin":"CF_ORG"}])")});
  platform_.Route("GET", "/v2/organizations/org-9", FakeResponse{500, R"({"description":"boom"})"});
  auto result = Zt({"group", "dev"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.out.find("FAILED\nCould not get linked org.\n"), std::string::npos)
      << result.out;
}

}  // namespace
}  // namespace zt::commands::resource::testing
