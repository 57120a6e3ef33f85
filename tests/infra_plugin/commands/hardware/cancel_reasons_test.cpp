// "zt sk hardware cancel-reasons" through the built zt: the ten reasons, without a call.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "infra_plugin/commands/hardware/state_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// Runs the reasons command, checks that the header starts with "Code", and collects the remaining
// lines into a set that must equal the expected rows. The set ignores order and merges repeats, so
// the test pins down which rows appear, not their sequence.
TEST_F(HardwareStateTest, CancelReasonsListsTheTenReasons) {
  auto result = Run({"cancel-reasons"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  std::set<std::string> lines;
  std::istringstream out(result.out);
  std::string first;
  std::getline(out, first);
  EXPECT_EQ(first.substr(0, 4), "Code");
  for (std::string line; std::getline(out, line);) {
    // Trailing padding is cut before comparing. A line of blanks gives npos, and npos + 1 wraps to
    // 0, so it is stored as an empty string and fails the comparison.
    lines.insert(line.substr(0, line.find_last_not_of(' ') + 1));
  }
  // The reason starts at column 18: the longest key, migrate_smaller, has 15 characters and three
  // blanks follow. A key longer than 18 would make the unsigned subtraction wrap.
  auto row = [](const std::string& key, const std::string& reason) {
    return key + std::string(18 - key.size(), ' ') + reason;
  };
  EXPECT_EQ(lines, (std::set<std::string>{
                       row("unneeded", "No longer needed"),
                       row("closing", "Business closing down"),
                       row("cost", "Server / Upgrade Costs"),
                       row("migrate_larger", "Migrating to larger server"),
                       row("migrate_smaller", "Migrating to smaller server"),
                       row("datacenter", "Migrating to a different Skarneth datacenter"),
                       row("performance", "Network performance / latency"),
                       row("support", "Support response / timing"),
                       row("sales", "Sales process / upgrades"),
                       row("moving", "Moving to competitor"),
                   }));
  EXPECT_TRUE(api_.Calls().empty());
}

}  // namespace
}  // namespace zt::testing
