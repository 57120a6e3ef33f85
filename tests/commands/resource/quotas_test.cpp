/*
 * Runs "quotas" and "quota" through a full listing, a choice between two definitions of one name,
 * and a name that is not found, comparing the whole output each time. The definitions come from
 * the GroupChangeTest fixture, since the test registers none itself.
 */
#include <gtest/gtest.h>

#include "commands/resource/group_change_fixture.h"
#include "commands/resource/resource_fixture.h"

namespace zt::commands::resource::testing {
namespace {

TEST_F(GroupChangeTest, ListsAndShowsQuotaDefinitions) {
  auto all = Zt({"quotas"});
  EXPECT_EQ(all.exit_code, 0) << all.out;
  // Two definitions share the name "Paid" and differ in type, which the choice below depends on. A
  // limit of -1 is printed as it is, and a total app memory without a value leaves its column
  // blank.
  EXPECT_EQ(all.out,
            "Retrieving all quota definitions as user@example.com...\n"
            "OK\n"
            "Name          Type   Max Apps   Max Instances Per App   Max App Instance Memory   "
            "Total App Memory   Max Service Instances   \n"
            "Trial Quota   paid   -1         5                       2G                        "
            "                   0   \n"
            "Paid          paid   -1         5                       2G                        "
            "                   0   \n"
            "Paid          free   -1         5                       2G                        "
            "                   0   \n");

  // The input answers the prompt twice: 4 lies outside 1..2 and is asked for again, then 2 picks
  // q-3, recognizable by its type "free". The expected text repeats both answers after the
  // prompts, so it has to change together with the input.
  auto one = Zt({"quota", "Paid"}, "4\n2\n");
  EXPECT_EQ(one.exit_code, 0) << one.out;
  EXPECT_EQ(one.out,
            "Retrieving quota definition Paid as user@example.com...\n"
            "OK\n"
            "Multiple quota definitions found. Please select one:\n"
            "Index   ID    Name   \n"
            "1       q-2   Paid   \n"
            "2       q-3   Paid   \n"
            "\n"
            "Enter a number [1..2]:> 4\n"
            "Incorrect input. Enter a number between 1 and 2. Please try again.\n"
            "Enter a number [1..2]:> 2\n"
            "                              \n"
            "Name:                      Paid   \n"
            "Type:                      free   \n"
            "Max Apps:                  -1   \n"
            "Max Instances Per App:     5   \n"
            "Max App Instance Memory:   2G   \n"
            "Total App Memory:             \n"
            "Max Service Instances:     0   \n");

  // Names are compared with their case, so "paid" matches neither "Paid" definition.
  auto missing = Zt({"quota", "paid"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.out,
            "Retrieving quota definition paid as user@example.com...\n"
            "FAILED\nQuota definition paid was not found\n\n");
}

}  // namespace
}  // namespace zt::commands::resource::testing
