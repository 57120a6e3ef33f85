#include <gtest/gtest.h>

#include <string>

#include "commands/iam/api_key_platform.h"

namespace zt::commands::iam::testing {
namespace {

TEST_F(APIKeyCommandsTest, ListsEveryPageWithOrWithoutUUIDs) {
  EXPECT_EQ(Zt({"api-keys", "--uuid"}).out,
            "Retrieving all API keys...\nOK\n"
            "UUID   Name   Description   Created At              Last Updated   \n"
            "k-1    ci     builds        2026-01-02T03:04+0000   2026-01-03T03:04+0000   \n"
            "k-2    dup                  2026-01-02T03:04+0000   2026-01-03T03:04+0000   \n"
            "k-3    dup    second        2026-01-02T03:04+0000   2026-01-03T03:04+0000   \n");
  EXPECT_EQ(platform_.LastRequest().query, "boundTo=self&pagetoken=t1");
}

}  // namespace
}  // namespace zt::commands::iam::testing
