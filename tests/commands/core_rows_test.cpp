#include "commands/command_row.h"

#include <gtest/gtest.h>

#include <set>

namespace zt::commands {
namespace {

// Areas list their rows apart; the table is only right if every position is taken once.
TEST(CoreRowsTest, PositionsAreUniqueWithinTheTableAndAscending) {
  CommandRows rows = CoreRows();
  ASSERT_FALSE(rows.empty());
  std::set<int> seen;
  int previous = 0;
  for (const CommandRow& row : rows) {
    SCOPED_TRACE("position " + std::to_string(row.position));
    EXPECT_GE(row.position, 1);
    EXPECT_LE(row.position, 194);
    EXPECT_TRUE(seen.insert(row.position).second) << "taken twice";
    EXPECT_GT(row.position, previous);
    EXPECT_NE(row.make, nullptr);
    previous = row.position;
  }
}

}  // namespace
}  // namespace zt::commands
