// The space commands that hand their words to the Cloud Foundry tool, in "account" and under
// their hidden old names in "iam": a copy of the built zt with the fake recorder as the tool.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commands/app/app_fixture.h"

namespace zt::commands::account {
namespace {

namespace fs = std::filesystem;
using app::testing::Target;
using zt::testing::ZtResult;

// Runs an installed zt whose Cloud Foundry tool is a fake that records its arguments and answers
// as the FAKE_ variables say. Each test first sets how far the user is logged in and targeted with
// SetTarget, then runs zt, then reads the records with ToolRuns. The records add up over the runs
// of a test, so counts are either kept in step or start again from a removed file. A missing
// record proves that zt refused before it started the tool.
class SpaceWrapperTest : public app::testing::InstalledZtTest {};

// Joins with single blanks and adds no quotes, as the "Invoking" line does: the one word "small
// %s" reads like two.
std::string Words(const std::vector<std::string>& words) {
  std::string joined;
  for (const auto& word : words) joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

TEST_F(SpaceWrapperTest, TheToolGetsItsCommandAndTheTypedWordsUnchanged) {
  SetTarget(Target::kOrg);
  zt_.SetEnv("FAKE_STDOUT", "tool says hi\n");
  struct HandOff {
    std::vector<std::string> typed;
    std::vector<std::string> tool;
  };
  // The command name is turned around for the tool, space-create to create-space, while "space"
  // stays the same. "small %s" holds a blank and a percent sign to show that a word is neither
  // split nor taken as a format.
  const HandOff cases[] = {
      {{"account", "space", "dev", "--security-group-rules"},
       {"space", "dev", "--security-group-rules"}},
      {{"account", "space-create", "dev", "-q", "small %s"},
       {"create-space", "dev", "-q", "small %s"}},
      {{"account", "space-delete", "dev", "-f"}, {"delete-space", "dev", "-f"}},
      {{"account", "space-rename", "dev", "prod"}, {"rename-space", "dev", "prod"}},
      {{"iam", "space", "dev"}, {"space", "dev"}},
      {{"iam", "space-create", "dev", "-o", "org-2"}, {"create-space", "dev", "-o", "org-2"}},
      {{"iam", "space-delete", "dev"}, {"delete-space", "dev"}},
      {{"iam", "space-rename", "a", "b"}, {"rename-space", "a", "b"}},
  };
  std::size_t runs = 0;
  for (const HandOff& c : cases) {
    SCOPED_TRACE(Words(c.typed));
    ZtResult result = Zt(c.typed);
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    EXPECT_EQ(result.out, "Invoking 'cf " + Words(c.tool) + "'...\n\ntool says hi\n");
    auto tool_runs = ToolRuns();
    // Every case adds exactly one record, so the third case must see three. Stopping here also
    // keeps back() from being called on an empty list.
    ASSERT_EQ(tool_runs.size(), ++runs);
    // Compares the argument list itself, which keeps the word borders that the printed line loses.
    EXPECT_EQ(tool_runs.back(), nlohmann::json(c.tool));
  }
}

// With --guid the "Invoking" line is left out, so the output is the bare guid and can be used by a
// script.
TEST_F(SpaceWrapperTest, SpaceGuidShowsOnlyTheToolsOutput) {
  SetTarget(Target::kOrg);
  zt_.SetEnv("FAKE_STDOUT", "space-guid-1\n");
  for (const std::string ns : {"account", "iam"}) {
    ZtResult result = Zt({ns, "space", "dev", "--guid"});
    EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
    EXPECT_EQ(result.out, "space-guid-1\n");
  }
  // The flag is still passed on to the tool; the last record is that of the "iam" run.
  EXPECT_EQ(ToolRuns().back(), nlohmann::json({"space", "dev", "--guid"}));
}

TEST_F(SpaceWrapperTest, RequirementsAndArgumentCountsStopBeforeTheTool) {
  struct Case {
    Target target;
    std::vector<std::string> typed;
    int exit_code;
  };
  // space-create with -o names its org and so needs only a login; without -o it needs a targeted
  // org, as the other commands do. A bare endpoint fails even with -o. Wrong argument counts are
  // tried with an org targeted, so that the 2 can come from nothing else.
  const Case cases[] = {
      {Target::kLoggedIn, {"account", "space-create", "dev", "-o", "org-2"}, 0},
      {Target::kLoggedIn, {"iam", "space-create", "dev", "-o", "org-2"}, 0},
      {Target::kLoggedIn, {"account", "space-create", "dev"}, 1},
      {Target::kLoggedIn, {"account", "space", "dev"}, 1},
      {Target::kLoggedIn, {"iam", "space-delete", "dev"}, 1},
      {Target::kEndpoint, {"account", "space-create", "dev", "-o", "org-2"}, 1},
      {Target::kOrg, {"account", "space"}, 2},
      {Target::kOrg, {"account", "space", "a", "b"}, 2},
      {Target::kOrg, {"account", "space-rename", "a"}, 2},
      {Target::kOrg, {"iam", "space-delete"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Words(c.typed));
    // Clears the config and the records of the case before, ahead of SetTarget, so that the target
    // and the run count belong to this case alone.
    fs::remove_all(zt_.config_dir());
    fs::remove(record_file());
    SetTarget(c.target);
    ZtResult result = Zt(c.typed);
    EXPECT_EQ(result.exit_code, c.exit_code) << result.out << result.err;
    EXPECT_EQ(ToolRuns().size(), c.exit_code == 0 ? 1u : 0u);
    if (c.exit_code == 2) {
      EXPECT_NE(result.out.find("Incorrect Usage."), std::string::npos) << result.out;
    }
  }
  // Repeats the logged-in case to check the message, as the table above compares only its exit
  // code.
  fs::remove_all(zt_.config_dir());
  SetTarget(Target::kLoggedIn);
  ZtResult no_org = Zt({"account", "space", "dev"});
  EXPECT_NE(no_org.out.find("FAILED\nNo org targeted."), std::string::npos) << no_org.out;
}

TEST_F(SpaceWrapperTest, TheToolsExitCodeIsTheProgramsExitCode) {
  SetTarget(Target::kOrg);
  // 3 differs from the 1 and 2 that zt uses for its own refusals, so it can only come from the
  // tool.
  zt_.SetEnv("FAKE_EXIT_CODE", "3");
  EXPECT_EQ(Zt({"account", "space-delete", "dev"}).exit_code, 3);
  EXPECT_EQ(Zt({"iam", "space-rename", "a", "b"}).exit_code, 3);
  EXPECT_EQ(ToolRuns().size(), 2u);
}

TEST_F(SpaceWrapperTest, TheOldIAMNamesAreHiddenAndTheirHelpNamesIAM) {
  ZtResult help = Zt({"iam", "space-create", "-h"});
  EXPECT_EQ(help.exit_code, 0) << help.out << help.err;
  EXPECT_NE(help.out.find("zt iam space-create SPACE_NAME [-o ORG_NAME] [-q SPACE_QUOTA]"),
            std::string::npos)
      << help.out;
  EXPECT_NE(help.out.find("Create a new space (org manager required)"), std::string::npos);
  EXPECT_NE(help.out.find("-q"), std::string::npos) << help.out;
  EXPECT_EQ(help.out.find("account space-create"), std::string::npos) << help.out;

  ZtResult listing = Zt({"help", "iam"});
  EXPECT_EQ(listing.exit_code, 0) << listing.out;
  for (const char* old : {"orgs", "org", "org-create", "org-replicate", "org-rename", "spaces",
                          "space", "space-create", "space-rename", "space-delete", "org-account"}) {
    // The blanks around the name make it match a whole entry: "   space " is not found in a line
    // for space-create.
    EXPECT_EQ(listing.out.find("   " + std::string(old) + " "), std::string::npos) << old << "\n"
                                                                                   << listing.out;
  }
  ZtResult account = Zt({"help", "account"});
  for (const char* name :
       {"orgs", "org", "org-create", "org-replicate", "org-rename", "spaces", "space",
        "space-create", "space-rename", "space-delete", "org-account"}) {
    // The same names must be listed under "account", which shows that they are hidden in "iam"
    // alone.
    EXPECT_NE(account.out.find("   " + std::string(name) + " "), std::string::npos) << name << "\n"
                                                                                    << account.out;
  }
}

}  // namespace
}  // namespace zt::commands::account
