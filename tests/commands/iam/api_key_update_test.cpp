/*
 * Updates one of two keys that share a name and inspects the request sent.
 */
#include <gtest/gtest.h>

#include <string>

#include "commands/iam/api_key_fixture.h"

namespace zt::commands::iam::testing {
namespace {

TEST_F(APIKeyCommandsTest, UpdatesTheChosenKeyWithTheVersionItWasReadAt) {
  auto result = Zt({"api-key-update", "dup", "-d", "z", "-n", ""}, "2\n");
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "Updating API key dup as user@example.com...\n" + std::string(kChoice) +
                            "2\nOK\nAPI key dup was updated\n");
  auto puts = Requests("PUT");
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_EQ(puts[0].path, "/apikeys/k-3");
  // Ties the update to the version that was read, so it must belong to the chosen key.
  EXPECT_EQ(puts[0].Header("If-Match"), "v-k-3");
  // The empty -n is left out, not sent as an empty name.
  EXPECT_EQ(puts[0].body, R"({"description":"z"})");
  // With nothing else to change, it is a usage error.
  EXPECT_EQ(Zt({"api-key-update", "dup", "-n", ""}).exit_code, 2);
}

}  // namespace
}  // namespace zt::commands::iam::testing
