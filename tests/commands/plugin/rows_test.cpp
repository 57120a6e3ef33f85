// The "plugin" namespace's rows, as its help lists them.
#include <gtest/gtest.h>

#include "commands/plugin/plugin_repo_fixture.h"

namespace zt::commands::plugin::testing {
namespace {

// Running the namespace without a command prints its help and counts as success.
TEST_F(RepoCommandsTest, ThePluginNamespaceHoldsItsTenCommandsInTableOrder) {
  auto help = zt_.Run({"plugin"});
  EXPECT_EQ(help.exit_code, 0);
  std::size_t at = 0;
  for (const char* name : {"install", "update", "uninstall", "list", "show", "repo-add",
                           "repo-remove", "repos", "repo-plugin", "repo-plugins"}) {
    SCOPED_TRACE(name);
    // Starting at the last match enforces the order, and the line break and spaces around the name
    // make it match a whole row label.
    at = help.out.find(std::string("\n   ") + name + " ", at);
    ASSERT_NE(at, std::string::npos) << help.out;
  }
}
}  // namespace
}  // namespace zt::commands::plugin::testing
