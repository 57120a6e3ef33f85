// "plugin repo-remove" through the built zt.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "commands/plugin/plugin_repo_fixture.h"

namespace zt::commands::plugin::testing {
namespace {

// The protection of the default repository ignores case, so "zANTREL" is refused as well. Both
// refusals exit with 1 and keep the list as it was.
TEST_F(RepoCommandsTest, RepoRemoveNeverRemovesTheDefaultRepository) {
  // The shared URL means that only the name can tell the entries apart.
  WriteRepos({{"Zantrel", RepoURL()}, {"Test-Repo", RepoURL()}, {"Third", RepoURL()}});
  struct Case {
    std::string name;
    int exit_code;
    std::string out;
    std::vector<std::string> left;
  };
  const std::vector<Case> cases = {
      {"zANTREL",
       1,
       "FAILED\nDefault plug-in repository cannot be removed.\n",
       {"Zantrel", "Test-Repo", "Third"}},
      {"Nowhere",
       1,
       "FAILED\nPlug-in repo named 'Nowhere' does not exist. Check the name and try again.\n",
       {"Zantrel", "Test-Repo", "Third"}},
      {"test-repo",
       0,
       "OK\n'test-repo' is successfully removed from list of repositories.\n",
       {"Zantrel", "Third"}},
  };
  // The configuration carries over from case to case, so the removal stands last.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto result = zt_.Run({"plugin", "repo-remove", c.name});
    EXPECT_EQ(result.exit_code, c.exit_code);
    EXPECT_TRUE(result.out.starts_with(c.out)) << result.out;
    std::vector<std::string> left;
    for (const auto& repo : ConfiguredRepos()) left.push_back(repo["Name"]);
    // Compares names in order, so the remaining entries must also keep their places.
    EXPECT_EQ(left, c.left);
  }
}
}  // namespace
}  // namespace zt::commands::plugin::testing
