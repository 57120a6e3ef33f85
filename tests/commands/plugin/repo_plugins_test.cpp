// "plugin repo-plugins" through the built zt, against the fake repositories.
#include <gtest/gtest.h>

#include "commands/plugin/plugin_repo_fixture.h"

namespace zt::commands::plugin::testing {
namespace {

// Compares installed versions with listed ones. Installed echo 1.0.0 is behind the newest, 1.4.0,
// and becomes "Update Available"; hello 1.1.0 equals its newest and is "Installed".
TEST_F(RepoCommandsTest, RepoPluginsShowsStatusesSortedAndTheNewestThreeVersions) {
  // Installed before the run because the status column depends on the local store as well as on
  // the listing.
  InstallLocal("plugin_echo_1_0_0");
  InstallLocal("plugin_hello_1_1_0");
  // Neither plug-ins nor versions are served in the expected order, so the order in the output has
  // to come from the command. Only the first entry has a description; the others leave that cell
  // empty.
  Serve({{"alpha", "1.0.0", "", "", "", 200, false, {}, "First letter"},
         {"Beta", "1.0.0", ""},
         {"hello", "1.1.0", "plugin_hello_1_1_0"},
         {"hello", "1.0.0", "plugin_hello_1_0_0"},
         {"echo", "1.2.0", "plugin_echo_1_0_0"},
         {"echo", "1.4.0", "plugin_echo_1_0_0"},
         {"echo", "1.1.0", "plugin_echo_1_1_0"},
         {"echo", "1.3.0", "plugin_echo_1_0_0"},
         {"echo", "1.0.0", "plugin_echo_1_0_0"}});
  auto result = zt_.Run({"plugin", "repo-plugins", "-r", "Test-Repo"});
  EXPECT_EQ(result.exit_code, 0) << result.out;
  EXPECT_EQ(result.out,
            "Getting plug-ins from repository 'Test-Repo'...\n"
            "\nRepository: Test-Repo\n"
            "Status             Name    Versions                 Description   \n"
            "Update Available   echo    1.4.0, 1.3.0, 1.2.0...      \n"
            "Not Installed      Beta    1.0.0                       \n"
            "Not Installed      alpha   1.0.0                    First letter   \n"
            "Installed          hello   1.1.0, 1.0.0                \n"
            "\n"
            "Use zt plugin update PLUGIN_NAME -r REPO_NAME to update a plugin from a repo.\n"
            "Use zt plugin update --all -r REPO_NAME to upgrade all available plugins from a "
            "repo.\n\n");

  // The text after the colon is left open, so only the start of the message is fixed.
  auto unknown = zt_.Run({"plugin", "repo-plugins", "-r", "Nowhere"});
  EXPECT_EQ(unknown.exit_code, 1);
  EXPECT_NE(unknown.out.find("FAILED\nUnable to fetch plug-ins from repository 'Nowhere':"),
            std::string::npos);
}

// The broken repository is second, so the output opens with the working one's section and the
// failure is reported afterwards.
TEST_F(RepoCommandsTest, RepoPluginsOfAllRepositoriesLogsTheFailedOnesAndSucceeds) {
  WriteRepos({{"Zantrel", RepoURL()}, {"Broken", RepoURL() + "/broken"}});
  Serve({{"echo", "1.0.0", "plugin_echo_1_0_0"}});
  // A body that is not JSON counts as a failed fetch even with status 200.
  platform_.Route("GET", "/broken/zt/list", FakeResponse(200, "not json"));
  auto result = zt_.Run({"plugin", "repo-plugins"});
  EXPECT_EQ(result.exit_code, 0) << result.out;
  EXPECT_TRUE(
      result.out.starts_with("Getting plug-ins from all repositories...\n"
                             "\nRepository: Zantrel\n"))
      << result.out;
  std::size_t logged = result.out.find(
      "\nLogged errors:\nUnable to fetch plug-ins from repository "
      "'Broken':\n");
  EXPECT_NE(logged, std::string::npos) << result.out;
  // Comparing positions checks that the error block is printed ahead of the update hints.
  EXPECT_LT(logged, result.out.find("Use zt plugin update PLUGIN_NAME"));
}
}  // namespace
}  // namespace zt::commands::plugin::testing
