/*
 * Runs one table of names through the plain-name check under both the POSIX and the Windows rules,
 * so a row shows at once where the two differ.
 */
#include "plugins/installed/plugin_name.h"

#include <gtest/gtest.h>

#include <string>

namespace zt::plugins::installed {
namespace {

TEST(PluginName, OnlyPlainFileNamesBecomePaths) {
  struct Case {
    std::string name;
    bool posix;
    bool windows;
  };
  // The explicit length 8 keeps the zero byte and the text after it; without it the string would
  // end at "nul". A row reading true, false is refused by the Windows rules alone.
  const std::vector<Case> cases = {
      {"echo", true, true},
      {"my plugin-1.2", true, true},
      {"", false, false},
      {".", false, false},
      {"..", false, false},
      {"../x", false, false},
      {"a/b", false, false},
      {"a\\b", false, false},
      {"c:x", false, false},
      {std::string("tab\there"), false, false},
      {std::string("nul\0byte", 8), false, false},
      {"...", true, false},
      {"trailing ", true, false},
      {"CON", true, false},
      {"nul.txt", true, false},
      {"Com7", true, false},
      {"COM0", true, true},
      {"console", true, true},
      {"lpt10", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsPlainPluginNameFor(c.name, false), c.posix);
    EXPECT_EQ(IsPlainPluginNameFor(c.name, true), c.windows);
  }
  EXPECT_TRUE(IsPlainPluginName("echo"));
  EXPECT_FALSE(IsPlainPluginName("../echo"));
}

}  // namespace
}  // namespace zt::plugins::installed
