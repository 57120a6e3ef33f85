// zt run twice at once, as a script running commands in parallel does: each run's setting
// is still in the file after both have ended.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "support/zt_runner.h"

namespace zt::testing {
namespace {

TEST(ZtEndToEnd, TwoRunsAtOnceBothKeepTheirSetting) {
  ZtRunner zt;
  ASSERT_EQ(zt.Run({"--version"}).exit_code, 0);  // the first run writes the files
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    const std::string timeout = std::to_string(100 + round);
    const bool disabled = round % 2 == 1;
    ZtResult first;
    ZtResult second;
    std::thread other([&] {
      second = zt.Run({"config", "--check-version", disabled ? "false" : "true"});
    });
    first = zt.Run({"config", "--http-timeout", timeout});
    other.join();
    ASSERT_EQ(first.exit_code, 0) << first.out << first.err;
    ASSERT_EQ(second.exit_code, 0) << second.out << second.err;
    auto stored = nlohmann::json::parse(zt.home_dir().Read(".zantrel/config.json"));
    EXPECT_EQ(stored.value("HTTPTimeout", 0), 100 + round);
    EXPECT_EQ(stored.value("CheckCLIVersionDisabled", !disabled), disabled);
  }
}

}  // namespace
}  // namespace zt::testing
