/*
 * Checks that chosen rows of the core command table sit at fixed positions counted from 1, can
 * build their command, and carry the expected single full name and hidden flag.
 */
#include <gtest/gtest.h>

#include "api/support/api_fixture.h"
#include "commands/command_rows.h"
#include "commands/shared_services.h"
#include "sdk/terminal/input.h"
#include "sdk/terminal/ui.h"

namespace zt::commands {
namespace {

TEST(RootRowsTest, TakeTheirTablePositionsAndHideTheOldNetworkName) {
  api::testing::TestConfig config;
  sdk::terminal::StringInput input("");
  std::ostringstream out;
  auto ui = sdk::terminal::NewUI(input, out);
  SharedServices services(*ui, *config);

  struct Expected {
    int position;
    const char* full_name;
    bool hidden;
  } expected[] = {{1, "api", false},      {3, "logout", false},           {5, "info", false},
                  {6, "config", false},   {113, "network regions", true}, {167, "update", false},
                  {168, "regions", false}};
  CommandRows rows = CoreRows();
  for (const auto& e : expected) {
    SCOPED_TRACE(e.full_name);
    // Fatal because the next line indexes the table: position 168 reads index 167, so a shorter
    // table has to end the test before that read goes out of range.
    ASSERT_LE(e.position, static_cast<int>(rows.size()));
    const CommandDefinition* row = rows[e.position - 1];
    EXPECT_NE(row->Make(services, *row), nullptr);
    auto metadata = GetMetadata(*row);
    EXPECT_EQ(metadata.FullNames(), (std::vector<std::string>{e.full_name}));
    EXPECT_EQ(metadata.Hidden, e.hidden);
    EXPECT_TRUE(metadata.IsCoreCommand());
  }
}

}  // namespace
}  // namespace zt::commands
