// "plugin repos" through the built zt.
#include <gtest/gtest.h>

#include "commands/plugin/plugin_repo_fixture.h"

namespace zt::commands::plugin::testing {
namespace {

// The expected rows are the fixture's two default entries in the order they were written, not
// sorted by name.
TEST_F(RepoCommandsTest, ReposListsTheConfiguredRepositoriesInOrder) {
  auto repos = zt_.Run({"plugin", "repos"});
  EXPECT_EQ(repos.exit_code, 0);
  std::string url = RepoURL();
  EXPECT_EQ(repos.out,
            "Listing added plug-in repositories...\n\n"
            "Repo Name   URL   \n"
            "Zantrel     " +
                url +
                "   \n"
                "Test-Repo   " +
                url + "   \n\n");
  // A surplus argument is refused with exit code 2.
  EXPECT_EQ(zt_.Run({"plugin", "repos", "extra"}).exit_code, 2);
}
}  // namespace
}  // namespace zt::commands::plugin::testing
