// The repository commands of "plugin" through the built zt: repos, repo-add, repo-remove,
// repo-plugins and repo-plugin against the fake repository.
#include <gtest/gtest.h>

#include "commands/plugin/plugin_repo_fixture.h"

namespace zt::commands::plugin::testing {
namespace {

class RepoCommandsTest : public PluginCommandTest {};

// Checks that the ten rows are present and in this order; further rows between them would not fail
// it.
TEST_F(RepoCommandsTest, ThePluginNamespaceHoldsItsTenCommandsInTableOrder) {
  auto help = zt_.Run({"plugin"});
  EXPECT_EQ(help.exit_code, 0);
  std::size_t at = 0;
  for (const char* name : {"install", "update", "uninstall", "list", "show", "repo-add",
                           "repo-remove", "repos", "repo-plugin", "repo-plugins"}) {
    SCOPED_TRACE(name);
    // The search goes on from the previous hit, so a row that stands too early is not found. The
    // trailing space keeps "repo-plugin" from matching the "repo-plugins" row.
    at = help.out.find(std::string("\n   ") + name + " ", at);
    ASSERT_NE(at, std::string::npos) << help.out;
  }
}

// Expects the two entries the fixture's constructor wrote, in file order. They share a URL and
// still get a row each.
TEST_F(RepoCommandsTest, ReposListsTheConfiguredRepositoriesInOrder) {
  auto repos = zt_.Run({"plugin", "repos"});
  EXPECT_EQ(repos.exit_code, 0);
  std::string url = RepoURL();
  EXPECT_EQ(repos.out, "Listing added plug-in repositories...\n\n"
                       "Repo Name   URL   \n"
                       "Zantrel     " + url + "   \n"
                       "Test-Repo   " + url + "   \n\n");
  // The command takes no arguments, and one too many is a usage failure with exit code 2 instead
  // of 1.
  EXPECT_EQ(zt_.Run({"plugin", "repos", "extra"}).exit_code, 2);
}

// Each case is one run with its expected exit code, start of output and effect on the
// configuration file. The cases share that file, so the one that adds an entry comes last.
TEST_F(RepoCommandsTest, RepoAddChecksTheURLThenTheNameThenTheServer) {
  Serve({});
  platform_.Route("GET", "/broken/zt/list", FakeResponse(500, "{}"));
  const std::string other = platform_.https_url("other");
  struct Case {
    std::vector<std::string> args;
    int exit_code;
    std::string out;
    bool added;
  };
  const std::vector<Case> cases = {
      {{"New", "HTTPS://repo.example"}, 1,
       "FAILED\nHTTPS://repo.example is not a valid repo URL. Provide a URL, for example, "
       "http://repo.example.com.\n",
       false},
      {{"Test-Repo", "ftp://repo.example"}, 1,
       "FAILED\nftp://repo.example is not a valid repo URL.", false},
      {{"test-repo", other}, 1,
       "FAILED\nPlug-in repo named 'test-repo' already exists. Try a different name.\n", false},
      {{"TEST-REPO", RepoURL()}, 0, RepoURL() + " already registered as Test-Repo\n", false},
      {{"Broken", RepoURL() + "/broken"}, 1,
       "FAILED\nAn error occurred when obtaining plug-ins from the repository.\n", false},
      {{"Second", RepoURL()}, 0, "OK\n" + RepoURL() + " added as 'Second'.\n\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    auto before = ConfiguredRepos();
    std::vector<std::string> args = {"plugin", "repo-add"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto result = zt_.Run(args);
    EXPECT_EQ(result.exit_code, c.exit_code);
    EXPECT_TRUE(result.out.starts_with(c.out)) << result.out;
    auto after = ConfiguredRepos();
    // A new repository goes to the end of the list with name and URL as typed; otherwise the two
    // lists must be equal.
    if (c.added) {
      before.push_back({{"Name", c.args[0]}, {"URL", c.args[1]}});
    }
    EXPECT_EQ(after, before);
  }
  EXPECT_EQ(zt_.Run({"plugin", "repo-add", "only-a-name"}).exit_code, 2);
}

// Runs the cases one after another on the same file. The two refusals come first and must leave
// all three names in place for the successful removal.
TEST_F(RepoCommandsTest, RepoRemoveNeverRemovesTheDefaultRepository) {
  // All three entries share one URL, so a removal that matched by URL would take too many. The
  // third shows that entries after the removed one stay.
  WriteRepos({{"Zantrel", RepoURL()}, {"Test-Repo", RepoURL()}, {"Third", RepoURL()}});
  struct Case {
    std::string name;
    int exit_code;
    std::string out;
    std::vector<std::string> left;
  };
  // Names match without regard to case: "zANTREL" is still recognised as the default, and
  // "test-repo" removes "Test-Repo". The success message repeats the name as typed, not as stored.
  const std::vector<Case> cases = {
      {"zANTREL", 1, "FAILED\nDefault plug-in repository cannot be removed.\n",
       {"Zantrel", "Test-Repo", "Third"}},
      {"Nowhere", 1,
       "FAILED\nPlug-in repo named 'Nowhere' does not exist. Check the name and try again.\n",
       {"Zantrel", "Test-Repo", "Third"}},
      {"test-repo", 0, "OK\n'test-repo' is successfully removed from list of repositories.\n",
       {"Zantrel", "Third"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto result = zt_.Run({"plugin", "repo-remove", c.name});
    EXPECT_EQ(result.exit_code, c.exit_code);
    EXPECT_TRUE(result.out.starts_with(c.out)) << result.out;
    std::vector<std::string> left;
    for (const auto& repo : ConfiguredRepos()) left.push_back(repo["Name"]);
    EXPECT_EQ(left, c.left);
  }
}

// Rows are grouped by status, with available updates first, then plug-ins not installed, then
// installed ones. Within a group capitals sort before small letters, so Beta precedes alpha
// although it is served after it.
TEST_F(RepoCommandsTest, RepoPluginsShowsStatusesSortedAndTheNewestThreeVersions) {
  InstallLocal("plugin_echo_1_0_0");
  InstallLocal("plugin_hello_1_1_0");
  // The echo versions are out of order on purpose: the output must sort them and cut five down to
  // "1.4.0, 1.3.0, 1.2.0...", while hello's two appear without dots. Version 1.4.0 is listed with
  // the very binary installed above, so the version number and not the checksum makes it an
  // update. The entries with an empty binary name still get a row.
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

  // A repository asked for by name that cannot be fetched fails the run, unlike a failure while
  // listing all of them.
  auto unknown = zt_.Run({"plugin", "repo-plugins", "-r", "Nowhere"});
  EXPECT_EQ(unknown.exit_code, 1);
  EXPECT_NE(unknown.out.find("FAILED\nUnable to fetch plug-ins from repository 'Nowhere':"),
            std::string::npos);
}

// Without -r every configured repository is asked, and one that fails must neither hide the others
// nor change the exit code.
TEST_F(RepoCommandsTest, RepoPluginsOfAllRepositoriesLogsTheFailedOnesAndSucceeds) {
  WriteRepos({{"Zantrel", RepoURL()}, {"Broken", RepoURL() + "/broken"}});
  Serve({{"echo", "1.0.0", "plugin_echo_1_0_0"}});
  // The reply has status 200, so the failure comes from parsing the body and not from the HTTP
  // status.
  platform_.Route("GET", "/broken/zt/list", FakeResponse(200, "not json"));
  auto result = zt_.Run({"plugin", "repo-plugins"});
  EXPECT_EQ(result.exit_code, 0) << result.out;
  EXPECT_TRUE(result.out.starts_with("Getting plug-ins from all repositories...\n"
                                     "\nRepository: Zantrel\n"))
      << result.out;
  std::size_t logged = result.out.find("\nLogged errors:\nUnable to fetch plug-ins from repository "
                                       "'Broken':\n");
  EXPECT_NE(logged, std::string::npos) << result.out;
  // The collected errors come after the tables but before the closing hints.
  EXPECT_LT(logged, result.out.find("Use zt plugin update PLUGIN_NAME"));
}

// Looks up "ECHO" without -r: the name matches "echo" regardless of case, and the default
// repository is used.
TEST_F(RepoCommandsTest, RepoPluginShowsAuthorsVersionsAndTags) {
  Serve({{"echo", "1.0.0", "plugin_echo_1_0_0"},
         {"echo", "2.0.0", "plugin_echo_2_0_0", "9.0"}});
  // The listing with authors and company, on top of what Serve made.
  std::string sha = helpers::Sha1Hex(*helpers::CalculateFileSha1(ZtRunner::FakePath("plugin_echo_1_0_0")));
  std::string sha2 = helpers::Sha1Hex(*helpers::CalculateFileSha1(ZtRunner::FakePath("plugin_echo_2_0_0")));
  // The extra brace level around a single binary matters: nlohmann::json turns a list of
  // string-led pairs into an object, and one more level makes it an array holding that object. The
  // blank author, the missing min_cli_version and the foreign platform each exercise a gap in the
  // output.
  nlohmann::json echo = {
      {"name", "echo"},
      {"description", "Says it back"},
      {"company", "Zantrel"},
      {"homepage", "https://echo.zt.localhost"},
      {"authors",
       {{{"name", "Ann"}, {"contact", "ann@zt.localhost"}}, {{"name", ""}, {"contact", "ops"}},
        {{"name", ""}, {"contact", ""}}}},
      {"tags", {"tools", "3rd-party"}},
      {"versions",
       {{{"version", "1.0.0"},
         {"binaries", {{{"platform", std::string(helpers::DeterminePlatform())}, {"checksum", sha}}}}},
        {{"version", "2.0.0"},
         {"min_cli_version", "9.0"},
         {"binaries", {{{"platform", std::string(helpers::DeterminePlatform())}, {"checksum", sha2}}}}},
        {{"version", "0.9.0"}, {"binaries", {{{"platform", "other64"}, {"checksum", "abc"}}}}}}}};
  // Takes the place of the listing Serve made; the company, homepage and authors expected below
  // exist only in this one.
  ServeListing(nlohmann::json{{"plugins", {echo}}}.dump());
  auto result = zt_.Run({"plugin", "repo-plugin", "ECHO"});
  EXPECT_EQ(result.exit_code, 0) << result.out;
  // The versions table is one cell of the outer table, one outer line per line of it.
  std::string pad(16, ' ');
  // Versions are sorted newest first, though listed as 1.0.0, 2.0.0, 0.9.0. Version 2.0.0 has a
  // binary for this platform but asks for CLI 9.0, hence "No"; 0.9.0 has only a foreign binary,
  // hence "No" and an empty SHA1 cell. An author without a name shows the contact alone, and one
  // with neither gets no line.
  EXPECT_EQ(result.out,
            "Looking up 'ECHO' from repository 'Zantrel'...\n"
            "                   \n"
            "Name:           echo   \n"
            "Description:    Says it back   \n"
            "Company:        Zantrel   \n"
            "Homepage:       https://echo.zt.localhost   \n"
            "Authors:        Ann: ann@zt.localhost   \n" +
                pad + "ops   \n"
                "Versions:       Version   Compatible   SHA1                                       "
                "Minimal CLI version required      \n" +
                pad + "2.0.0     No           " + sha2 + "   9.0      \n" + pad +
                "1.0.0     Yes          " + sha + "   N/A      \n" + pad +
                "0.9.0     No                                                      N/A      \n"
                "Tags:           tools, 3rd-party   \n\n");
  // The plug-in name is required.
  EXPECT_EQ(zt_.Run({"plugin", "repo-plugin"}).exit_code, 2);
}

}  // namespace
}  // namespace zt::commands::plugin::testing
