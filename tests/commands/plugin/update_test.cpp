// "plugin update" through the built zt: one plug-in to a version or the latest, all
// candidates with one failing, and the selection among several.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "commands/plugin/plugin_repo_fixture.h"

namespace zt::commands::plugin::testing {
namespace {

class PluginUpdateTest : public PluginCommandTest {
 protected:
  // Offers three versions of echo, so that a test can tell a step to a named version (1.1.0) from
  // a step to the latest (2.0.0).
  void ServeEchoVersions() {
    Serve({{"echo", "1.0.0", "plugin_echo_1_0_0"},
           {"echo", "1.1.0", "plugin_echo_1_1_0"},
           {"echo", "2.0.0", "plugin_echo_2_0_0"}});
  }
};

TEST_F(PluginUpdateTest, UpdatesToAVersionToTheLatestAndDowngradesOnlyWhenAsked) {
  InstallLocal("plugin_echo_1_0_0");
  ServeEchoVersions();
  struct Step {
    std::vector<std::string> args;
    std::string last_line;
    std::string installed;
  };
  // The steps share one installation, so their order matters: each starts from the version the
  // previous one left. The store goes 1.0.0, 1.1.0, 1.1.0 (the short form 1.1 counts as the same
  // version), 2.0.0, 2.0.0, then back to 1.0.0 because -v names it. The last step asks for a
  // plug-in that is not there and must leave echo alone.
  const std::vector<Step> steps = {
      {{"echo", "-r", "Test-Repo", "-v", "1.1.0"},
       "Plug-in 'echo' was successfully upgraded into version '1.1.0'.",
       "1.1.0"},
      {{"ECHO", "-v", "1.1"}, "Plug-in 'echo v1.1' was already installed.", "1.1.0"},
      {{"Echo"}, "Plug-in 'echo' was successfully upgraded into version '2.0.0'.", "2.0.0"},
      {{"echo"}, "No updates are available.", "2.0.0"},
      {{"echo", "-v", "1.0.0"},
       "Plug-in 'echo' was successfully upgraded into version '1.0.0'.",
       "1.0.0"},
      {{"hello"}, "Plug-in 'hello' was not installed.", "1.0.0"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.args[0] + (step.args.size() > 1 ? " " + step.args.back() : ""));
    std::vector<std::string> args = {"plugin", "update"};
    args.insert(args.end(), step.args.begin(), step.args.end());
    auto result = zt_.Run(args);
    EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
    // Only the end is compared, because a step that downloads prints progress before its last
    // line. The steps that change nothing still exit with 0.
    EXPECT_TRUE(result.out.ends_with(step.last_line + "\n")) << result.out;
    EXPECT_EQ(Store(), (std::map<std::string, std::string>{{"echo", step.installed}}));
  }
  // The downgraded binary is the one that runs.
  ASSERT_EQ(zt_.Run({"echo", "echo"}).exit_code, 0);
  // Guards the index below, and a count of one also shows that none of the update steps left a
  // record of its own.
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_EQ(Records()[0]["version"], "1.0.0");
  // The exact list proves that three upgrades and downgrades left no extra file, such as a
  // download, beside the one binary.
  EXPECT_EQ(PluginFiles(),
            (std::vector<std::string>{"config.json", "config.json.lock", "echo", "echo/echo"}));
}

TEST_F(PluginUpdateTest, UpdateAllReportsAFailedCandidateAndGoesOn) {
  InstallLocal("plugin_echo_1_0_0");
  InstallLocal("plugin_hello_1_0_0");
  // The sixth field is the status that the binary's download answers with, so echo fails with 500
  // after it was offered as a candidate. The entry other is served but not installed, and must not
  // show up among the updates.
  Serve({{"echo", "2.0.0", "plugin_echo_2_0_0", "", "", 500},
         {"hello", "1.1.0", "plugin_hello_1_1_0"},
         {"other", "1.0.0", "plugin_echo_1_0_0"}});
  auto result = zt_.Run({"plugin", "update", "--all", "-r", "Test-Repo"});
  EXPECT_EQ(result.exit_code, 1) << result.out;
  // The size is read from the file that is served, so the expected "bytes downloaded" line stays
  // right when the fake plug-in is rebuilt with another size.
  const auto hello_size = std::filesystem::file_size(ZtRunner::FakePath("plugin_hello_1_1_0"));
  // The failed candidate's error is shown where it happened, and the exit error carries no
  // message of its own: one FAILED only.
  EXPECT_EQ(result.out,
            "Checking upgrades for all installed plug-ins from repository 'Test-Repo'...\n"
            "\n"
            "Following plug-ins are going to be updated:\n"
            "* echo from version 1.0.0 to 2.0.0\n"
            "* hello from version 1.0.0 to 1.1.0\n"
            "\n"
            "\n"
            "Updating 'echo' to version '2.0.0'...\n"
            "Attempting to download the binary file...\n"
            "FAILED\n"
            "Unable to download the plug-in binary from the URL " +
                RepoURL() +
                "/bin/echo/2.0.0.\n"
                "Error: Unexpected response code 500\n"
                "Try again later.\n"
                "\n"
                "\n"
                "Updating 'hello' to version '1.1.0'...\n"
                "Attempting to download the binary file...\n" +
                std::to_string(hello_size) +
                " bytes downloaded\n"
                "Updating binary...\n"
                "OK\n"
                "Plug-in 'hello' was successfully upgraded into version '1.1.0'.\n");
  // Echo comes first in the run, so hello at 1.1.0 proves that the loop went on after the failure,
  // while echo keeps its old version.
  EXPECT_EQ(Store(), (std::map<std::string, std::string>{{"echo", "1.0.0"}, {"hello", "1.1.0"}}));
}

TEST_F(PluginUpdateTest, SeveralCandidatesAreOfferedForSelection) {
  struct Case {
    std::string input;
    std::map<std::string, std::string> installed;
    std::string expected;
  };
  // With two candidates the menu has rows 1 and 2 for the plug-ins and row 3 for all of them. An
  // empty line cancels and changes nothing, 2 updates hello alone, and 3 updates both; the
  // installed map checks the plug-in that the expected text does not mention.
  const std::vector<Case> cases = {
      {"\n", {{"echo", "1.0.0"}, {"hello", "1.0.0"}}, "Plug-in upgrade was canceled."},
      {"2\n", {{"echo", "1.0.0"}, {"hello", "1.1.0"}}, "Plug-in 'hello' was successfully upgraded"},
      {"3\n", {{"echo", "2.0.0"}, {"hello", "1.1.0"}}, "Plug-in 'echo' was successfully upgraded"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    InstallLocal("plugin_echo_1_0_0");
    InstallLocal("plugin_hello_1_0_0");
    Serve({{"echo", "2.0.0", "plugin_echo_2_0_0"}, {"hello", "1.1.0", "plugin_hello_1_1_0"}});
    auto result = zt_.Run({"plugin", "update"}, c.input);
    EXPECT_EQ(result.exit_code, 0) << result.out;
    EXPECT_NE(result.out.find("Following plug-ins are available for upgrading.\nSelect one to "
                              "continue (or press enter to skip):"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("3. all of above"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find(c.expected), std::string::npos) << result.out;
    EXPECT_EQ(Store(), c.installed);
    // Both plug-ins are removed so that the next round can install 1.0.0 afresh. Without this,
    // hello would still be at 1.1.0 after the second round and would no longer be a candidate in
    // the third.
    ASSERT_EQ(zt_.Run({"plugin", "uninstall", "echo"}).exit_code, 0);
    ASSERT_EQ(zt_.Run({"plugin", "uninstall", "hello"}).exit_code, 0);
  }
}

TEST_F(PluginUpdateTest, OneCandidateIsUpdatedWithoutAQuestion) {
  InstallLocal("plugin_echo_2_0_0");
  InstallLocal("plugin_hello_1_0_0");
  // Echo is already at the served 2.0.0, which leaves hello as the only candidate. Run is given no
  // input here, so the update has to go through without an answer.
  Serve({{"echo", "2.0.0", "plugin_echo_2_0_0"}, {"hello", "1.1.0", "plugin_hello_1_1_0"}});
  auto result = zt_.Run({"plugin", "update"});
  EXPECT_EQ(result.exit_code, 0) << result.out;
  EXPECT_NE(result.out.find("\nPlug-in 'hello' is available for an upgrade.\n"), std::string::npos)
      << result.out;
  EXPECT_EQ(Store(), (std::map<std::string, std::string>{{"echo", "2.0.0"}, {"hello", "1.1.0"}}));
}

TEST_F(PluginUpdateTest, NothingToDoEndsWellAndWrongUsageIsRefused) {
  struct Case {
    std::vector<std::string> args;
    int exit_code;
    std::string out;
  };
  const std::vector<Case> cases = {
      {{}, 0, "No plug-ins were installed.\n"},
      {{"-v", "1.0.0"}, 2, "FAILED\nIncorrect Usage."},
  };
  // This loop has to run before the install below, since the first case expects an empty store.
  // The second gives a version without naming a plug-in, which is wrong usage.
  for (const auto& c : cases) {
    std::vector<std::string> args = {"plugin", "update"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto result = zt_.Run(args);
    EXPECT_EQ(result.exit_code, c.exit_code);
    EXPECT_TRUE(result.out.starts_with(c.out)) << result.out;
  }
  // A checksum mismatch changes nothing and leaves no download behind.
  InstallLocal("plugin_echo_1_0_0");
  // The last field makes the served checksum disagree with the binary. The status 200 has to be
  // spelled out to reach it, and it makes the download itself succeed, so that only the checksum
  // can stop the update.
  Serve({{"echo", "2.0.0", "plugin_echo_2_0_0", "", "", 200, true}});
  auto mismatch = zt_.Run({"plugin", "update", "echo"});
  EXPECT_EQ(mismatch.exit_code, 1);
  EXPECT_NE(mismatch.out.find("The downloaded plug-in binary might be corrupt."),
            std::string::npos);
  EXPECT_EQ(Store(), (std::map<std::string, std::string>{{"echo", "1.0.0"}}));
  // Comparing the bytes shows that the old binary is still in place, which the version in the
  // store alone would not prove.
  EXPECT_EQ(ReadFile(PluginsDir() + "/echo/echo"),
            ReadFile(ZtRunner::FakePath("plugin_echo_1_0_0")));
}

}  // namespace
}  // namespace zt::commands::plugin::testing
