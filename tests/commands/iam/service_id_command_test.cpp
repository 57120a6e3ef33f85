/*
 * Gives the service-ID commands and roles too few or too many arguments and expects exit code 2,
 * with output that opens with the usage failure.
 */
#include <gtest/gtest.h>

#include <string>

#include "commands/iam/service_id_fixture.h"

namespace zt::commands::iam::testing {
namespace {

TEST_F(ServiceIDCommandsTest, AWrongArgumentCountIsIncorrectUsage) {
  for (auto words : std::vector<std::vector<std::string>>{{"service-id"},
                                                          {"service-id-create", "a", "b"},
                                                          {"service-id-delete"},
                                                          {"service-id-update"},
                                                          {"service-ids", "x"},
                                                          {"roles", "x"}}) {
    SCOPED_TRACE(words[0]);
    auto result = Zt(words);
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.out.rfind("FAILED\nIncorrect Usage.\n", 0), 0u) << result.out;
  }
  // Checked once after the loop: the requests are not cleared between runs, so one sent by an
  // earlier run would still count.
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

}  // namespace
}  // namespace zt::commands::iam::testing
