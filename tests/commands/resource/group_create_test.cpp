/*
 * Checks that group-create turns a quota name into the quota ID it posts. A unique name goes
 * straight into the request, a shared one is settled by a numbered prompt, and an unknown one ends
 * the command. The shared fixture serves the quotas and records the requests, and Changes() leaves
 * out the lookups.
 */
#include <gtest/gtest.h>

#include "commands/resource/group_change_fixture.h"
#include "commands/resource/resource_fixture.h"

namespace zt::commands::resource::testing {
namespace {

TEST_F(GroupChangeTest, CreatesAGroupWithTheQuotaOfTheName) {
  auto result = Zt({"group-create", "new", "Trial Quota"});
  EXPECT_EQ(result.exit_code, 0) << result.out;
  EXPECT_EQ(result.out,
            "Creating resource group new with quota definition Trial Quota under account Zantrel "
            "Test as user@example.com...\n"
            "OK\n"
            "Resource group new was created.\n"
            "Resource Group ID: g-9\n");
  // Stops the test before the index below when nothing was posted.
  ASSERT_EQ(Changes().size(), 1u);
  EXPECT_EQ(Changes()[0].body, R"({"account_id":"account-1","name":"new","quota_id":"q-1"})");

  auto missing = Zt({"group-create", "new", "trial quota"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_NE(missing.out.find("FAILED\nQuota definition trial quota was not found\n"),
            std::string::npos)
      << missing.out;
  EXPECT_EQ(Zt({"group-create", "new"}).exit_code, 2);
  // The count has not moved since the first command, so both failing commands stopped before the
  // POST.
  EXPECT_EQ(Changes().size(), 1u);
}

TEST_F(GroupChangeTest, PicksOneOfTheQuotasOfTheNameByNumber) {
  // Three refused answers come before the valid one: 0 is below the range, x is not a number and 3
  // is above the two rows. The prompt must survive all of them and then take row 2, q-3.
  auto result = Zt({"group-create", "new", "Paid"}, "0\nx\n3\n2\n");
  EXPECT_EQ(result.exit_code, 0) << result.out;
  const std::string incorrect =
      "Incorrect input. Enter a number between 1 and 2. Please try again.\n";
  EXPECT_NE(result.out.find(
                "...\n"
                "\n"
                "Multiple quota definitions found. Please select one:\n"
                "Index   ID    Type   Max Apps   Max Instances Per App   Max App Instance Memory"
                "   Total App Memory   Max Service Instances   \n"
                "1       q-2   paid   -1         5                       2G                     "
                "                      0   \n"
                "2       q-3   free   -1         5                       2G                     "
                "                      0   \n"
                "\n"
                "Enter a number [1..2]:> 0\n" +
                incorrect + "Enter a number [1..2]:> x\n" + incorrect +
                "Enter a number [1..2]:> 3\n" + incorrect + "Enter a number [1..2]:> 2\nOK\n"),
            std::string::npos)
      << result.out;
  EXPECT_EQ(Changes().at(0).body, R"({"account_id":"account-1","name":"new","quota_id":"q-3"})");
}

}  // namespace
}  // namespace zt::commands::resource::testing
