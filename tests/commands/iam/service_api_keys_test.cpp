/*
 * Runs service-api-keys for one service ID, first with the fixture's three keys and then with
 * none, and compares the whole table each time.
 */
#include <gtest/gtest.h>

#include <string>

#include "commands/iam/service_api_key_fixture.h"

namespace zt::commands::iam::testing {
namespace {

TEST_F(ServiceAPIKeyCommandsTest, ListsTheKeysOfAServiceIDAlwaysWithUUIDs) {
  const std::string progress = "Getting all API keys of service robot as user@example.com...\nOK\n";
  const std::string header =
      "UUID   Name   Description   Created At              Last Updated   \n";
  auto listed = Zt({"service-api-keys", "robot"});
  EXPECT_EQ(listed.exit_code, 0) << listed.err;
  EXPECT_EQ(listed.out,
            progress + header +
                "k-1    ci     builds        2026-01-02T03:04+0000   2026-01-03T03:04+0000   \n"
                "k-2    dup                  2026-01-02T03:04+0000   2026-01-03T03:04+0000   \n"
                "k-3    dup    second        2026-01-02T03:04+0000   2026-01-03T03:04+0000   \n");
  EXPECT_EQ(KeysAskedOf(), ServiceIDCRN("s-1"));

  // An empty listing takes the place of the fixture's keys. The heading is still printed, and
  // Created At shrinks to its own width because no date widens the column.
  api::testing::RouteIAMPages(platform_, Host("iam"), "/apikeys", {}, 2);
  EXPECT_EQ(Zt({"service-api-keys", "robot"}).out,
            progress + "UUID   Name   Description   Created At   Last Updated   \n");
}

}  // namespace
}  // namespace zt::commands::iam::testing
