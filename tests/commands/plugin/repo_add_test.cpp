// "plugin repo-add" through the built zt, against the fake repository.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "commands/plugin/plugin_repo_fixture.h"

namespace zt::commands::plugin::testing {
namespace {

// The second case has both a bad URL and a taken name and gets the URL error, which fixes the
// order of those two checks. Names compare without regard to case.
TEST_F(RepoCommandsTest, RepoAddChecksTheURLThenTheNameThenTheServer) {
  Serve({});
  // Answers for the URL that ends in "/broken", to which the listing path is appended.
  platform_.Route("GET", "/broken/zt/list", FakeResponse(500, "{}"));
  const std::string other = platform_.https_url("other");
  struct Case {
    std::vector<std::string> args;
    int exit_code;
    std::string out;
    bool added;
  };
  // A taken name is an error only with a different URL; with the same URL the run succeeds and
  // changes nothing. The last case shows that one URL may be registered under several names.
  const std::vector<Case> cases = {
      {{"New", "HTTPS://repo.example"},
       1,
       "FAILED\nHTTPS://repo.example is not a valid repo URL. Provide a URL, for example, "
       "http://repo.example.com.\n",
       false},
      {{"Test-Repo", "ftp://repo.example"},
       1,
       "FAILED\nftp://repo.example is not a valid repo URL.",
       false},
      {{"test-repo", other},
       1,
       "FAILED\nPlug-in repo named 'test-repo' already exists. Try a different name.\n",
       false},
      {{"TEST-REPO", RepoURL()}, 0, RepoURL() + " already registered as Test-Repo\n", false},
      {{"Broken", RepoURL() + "/broken"},
       1,
       "FAILED\nAn error occurred when obtaining plug-ins from the repository.\n",
       false},
      {{"Second", RepoURL()}, 0, "OK\n" + RepoURL() + " added as 'Second'.\n\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    // Read again for each case, so a refused add must leave the list exactly as it was.
    auto before = ConfiguredRepos();
    std::vector<std::string> args = {"plugin", "repo-add"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto result = zt_.Run(args);
    EXPECT_EQ(result.exit_code, c.exit_code);
    // Only the start is compared, since the ftp case gives just the beginning of its message.
    EXPECT_TRUE(result.out.starts_with(c.out)) << result.out;
    auto after = ConfiguredRepos();
    if (c.added) {
      before.push_back({{"Name", c.args[0]}, {"URL", c.args[1]}});
    }
    EXPECT_EQ(after, before);
  }
  EXPECT_EQ(zt_.Run({"plugin", "repo-add", "only-a-name"}).exit_code, 2);
}
}  // namespace
}  // namespace zt::commands::plugin::testing
