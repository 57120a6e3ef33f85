// "target" end to end: the built zt against the fake platform over HTTPS.
#include <gtest/gtest.h>

#include <functional>

#include "commands/root/login_target_fixture.h"
#include "platform/files.h"

namespace zt::commands::root::testing {
namespace {

class TargetTest : public SessionTest {
 protected:
  // A real session (tokens the fake issued), account-1 and its default group targeted.
  void LogInWithKey(const std::vector<std::string>& extra = {}) {
    // Extra flags go after the fixed ones, so a test can also start with an organisation and space
    // already targeted.
    std::vector<std::string> args = {"login", "-a", Url("api"), "--apikey", "my-api-key"};
    args.insert(args.end(), extra.begin(), extra.end());
    ZtResult result = Zt(args);
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    platform_.ClearRequests();
  }
};

// An endpoint alone is not enough: without a login the command fails and dev is not stored as the
// organisation.
TEST_F(TargetTest, NotLoggedInFailsAndChangesNothing) {
  SetEndpoint();
  ZtResult result = Zt({"target", "-o", "dev"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.out.find("Not logged in. Use '"), std::string::npos) << result.out;
  EXPECT_FALSE(Stored()->HasOrganization());
}

// With no flags the command reads the stored session and prints it. No request goes to the
// platform, so the display works from what was saved at login.
TEST_F(TargetTest, NoFlagShowsTheDisplayOnly) {
  LogInWithKey({"-o", "dev", "-s", "test"});
  ZtResult result = Zt({"target"});
  ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  for (const char* row :
       {"API endpoint:", "Region:", "User:", "Account:", "Resource group:", "Org:", "Space:"}) {
    EXPECT_NE(result.out.find(row), std::string::npos) << row << "\n" << result.out;
  }
  EXPECT_NE(result.out.find("Main (account-1)"), std::string::npos);
  EXPECT_EQ(result.out.find("Tip:"), std::string::npos);
  EXPECT_EQ(platform_.RequestCount(), 0u);
  EXPECT_EQ(Stored()->SpaceFields().GUID, "space-1");
}

// The space flag comes first on the command line, yet the organisation is targeted first: a space
// name has meaning within an organisation, and stage in dev is space-2.
TEST_F(TargetTest, OrganisationAndSpaceByName) {
  LogInWithKey();
  ZtResult result = Zt({"target", "-s", "stage", "-o", "dev"});
  ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_LT(result.out.find("Targeted org dev"), result.out.find("Targeted space stage"));
  auto stored = Stored();
  EXPECT_EQ(stored->OrganizationFields().GUID, "org-1");
  EXPECT_EQ(stored->SpaceFields().GUID, "space-2");
}

// What survives depends on the step that failed. A failed organisation step leaves neither
// organisation nor space, a failed space step keeps the organisation, and a failed group step
// keeps both. The account stays in every case.
TEST_F(TargetTest, FailuresNameTheStepAndClearWhatItCleared) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string message;
    bool org_kept;
    bool space_kept;
  };
  const Case cases[] = {
      {"org without access",
       {"-o", "prod"},
       "Could not target org.\nAccount Main doesn't have access to org 'prod'.",
       false,
       false},
      {"unknown org", {"-o", "nope"}, "Could not target org.\n", false, false},
      {"unknown space",
       {"-s", "nope"},
       "Could not target space.\nSpace 'nope' was not found.",
       true,
       false},
      {"unknown group",
       {"-g", "nope"},
       "Could not target resource group.\nResource group 'nope' was not found. Use '",
       true,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both must be targeted beforehand, or a cleared value could not be told from one that was
    // never set.
    LogInWithKey({"-o", "dev", "-s", "test"});
    std::vector<std::string> args = {"target"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ZtResult result = Zt(args);
    EXPECT_EQ(result.exit_code, 1) << result.out;
    EXPECT_NE(result.out.find("FAILED\n" + c.message), std::string::npos) << result.out;
    // No display after a failure.
    EXPECT_EQ(result.out.find("Account:"), std::string::npos) << result.out;
    auto stored = Stored();
    EXPECT_EQ(stored->HasOrganization(), c.org_kept);
    EXPECT_EQ(stored->HasSpace(), c.space_kept);
    EXPECT_EQ(stored->Account().GUID, "account-1");
  }
}

// The account switch is saved and announced before the default group is looked up, so a failure
// there is not rolled back: account-2 stays, the organisation is dropped, and the stored group is
// still group-1 from the old account.
TEST_F(TargetTest, UnlistableDefaultGroupKeepsTheNewAccountAndTheOldGroup) {
  LogInWithKey({"-o", "dev"});
  // Limited to the resource manager's host, so the account and token requests of the switch still
  // succeed.
  platform_.RouteForHost("resource-manager.zt.localhost", "GET", "/v1/resource_groups",
                         FakeResponse{500, R"({"message":"groups are down"})"});
  ZtResult result = Zt({"target", "-c", "account-2"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.out.find("Targeted account Other (account-2) <-> uvd-9\n"), std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("FAILED\nCould not get account's default resource group:\n"),
            std::string::npos)
      << result.out;
  EXPECT_EQ(result.out.find("Could not target account."), std::string::npos);
  EXPECT_EQ(result.out.find("Account:"), std::string::npos) << result.out;
  auto stored = Stored();
  EXPECT_EQ(stored->Account().GUID, "account-2");
  EXPECT_EQ(stored->ResourceGroup().GUID, "group-1");
  EXPECT_FALSE(stored->HasOrganization());
  EXPECT_TRUE(stored->IsLoggedIn());
}

// Each case removes one precondition from a working login. The check has to come before any
// listing, so no group request is made and the group from the login is still stored.
TEST_F(TargetTest, GroupFlagNeedsIdentityTokenAccountAndResourceService) {
  using ReadWriter = sdk::configuration::core_config::ReadWriter;
  struct Case {
    const char* name;
    // Applied to the stored configuration between login and command, so the setters must write to
    // the file that the separate zt process reads.
    std::function<void(ReadWriter&)> change;
    std::vector<std::string> args;
    std::string message;
    const char* account_after;
  };
  const Case cases[] = {
      {"no identity token",
       [](ReadWriter& c) { c.SetIAMToken(""); },
       {"-g", "Default"},
       "FAILED\nThe operation is not supported: IAM token is required.",
       "account-1"},
      {"no account",
       [](ReadWriter& c) { c.SetAccount({}); },
       {"-g", "Default"},
       "FAILED\nNo account targeted. Use '",
       ""},
      // The account step before the group step keeps its change.
      {"no resource service",
       [](ReadWriter& c) {
         // This region has no resource service, so the switch to account-2 skips its default group
         // lookup as well; otherwise the request count below would not be 0.
         c.SetRegion({"elsewhere:cloud:r1", "r1", "public"});
       },
       {"-g", "Default", "-c", "account-2"},
       "FAILED\nThe operation is not supported in your targeted environment.",
       "account-2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogInWithKey();
    c.change(*Stored());
    std::vector<std::string> args = {"target"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ZtResult result = Zt(args);
    EXPECT_EQ(result.exit_code, 1) << result.out;
    EXPECT_NE(result.out.find(c.message), std::string::npos) << result.out;
    EXPECT_EQ(CountRequests("/v1/resource_groups"), 0u);
    auto stored = Stored();
    EXPECT_EQ(stored->Account().GUID, c.account_after);
    EXPECT_EQ(stored->ResourceGroup().GUID, "group-1");
  }
}

// After the switch the names of the old targets are looked up again in the new region, and both
// are targeted without -o or -s being given.
TEST_F(TargetTest, RegionSwitchRetargetsTheOldOrganisationAndSpace) {
  LogInWithKey({"-o", "dev", "-s", "test"});
  // The new region's endpoint is the platform's "api" host again (the fake has one
  // controller); the region is named in other letter case.
  std::string regions = Fixture("regions.json");
  // If the fixture lacked this address, find would give npos and replace would throw
  // std::out_of_range, so a changed fixture shows at once.
  regions.replace(regions.find("https://api.eu-gb.zt.localhost"),
                  std::string("https://api.eu-gb.zt.localhost").size(), Url("api"));
  platform_.RouteForHost(Host("kvrp"), "GET", "/v2/regions", FakeResponse{200, regions});
  ZtResult result = Zt({"target", "-r", "EU-GB"});
  ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_NE(result.out.find("Switched to region EU-GB\n"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("Targeted org dev"), std::string::npos);
  EXPECT_NE(result.out.find("Targeted space test"), std::string::npos);
  auto stored = Stored();
  EXPECT_EQ(stored->OrganizationFields().GUID, "org-1");
  EXPECT_EQ(stored->SpaceFields().GUID, "space-1");
}

// An organisation missing from the new region is not an error. The command succeeds without a word
// on it, announces no space either, and leaves both untargeted while login and account stay.
TEST_F(TargetTest, RegionSwitchWithoutTheOldOrganisationTargetsNeither) {
  LogInWithKey({"-o", "dev", "-s", "test"});
  std::string regions = Fixture("regions.json");
  regions.replace(regions.find("https://api.eu-gb.zt.localhost"),
                  std::string("https://api.eu-gb.zt.localhost").size(), Url("api"));
  platform_.RouteForHost(Host("kvrp"), "GET", "/v2/regions", FakeResponse{200, regions});
  RouteOrgs({Org("org-2", "prod")});  // the new region has no "dev"
  ZtResult result = Zt({"target", "-r", "eu-gb"});
  ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_NE(result.out.find("Switched to region eu-gb\n"), std::string::npos) << result.out;
  EXPECT_EQ(result.out.find("Targeted org"), std::string::npos) << result.out;
  EXPECT_EQ(result.out.find("Targeted space"), std::string::npos);
  EXPECT_EQ(result.out.find("FAILED"), std::string::npos);
  // The tip is back because the organisation and space are now missing.
  EXPECT_NE(result.out.find("Tip:"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("Main (account-1)"), std::string::npos);
  auto stored = Stored();
  EXPECT_TRUE(stored->IsLoggedIn());
  EXPECT_FALSE(stored->HasOrganization());
  EXPECT_FALSE(stored->HasSpace());
}

// With the main file made read-only, a region switch (which rewrites both files) changes
// neither: the Cloud Foundry file keeps its organisation and space.
TEST_F(TargetTest, ARegionSwitchThatCannotWriteTheMainFileChangesNeitherFile) {
  LogInWithKey({"-o", "dev", "-s", "test"});
  const std::string main_file = zt_.config_dir() + "/config.json";
  const std::string cf_file = zt_.config_dir() + "/.cf/config.json";
  // Taken after the login, so the comparison at the end covers just what the failed switch may
  // have done.
  const std::string main_before = platform::ReadWholeFile(main_file).value();
  const std::string cf_before = platform::ReadWholeFile(cf_file).value();
  ZtWithReadOnlyMainFile({"target", "-r", "eu-gb"}, [&](const ZtResult& result) {
    EXPECT_EQ(result.exit_code, 1);
    // The system's reason follows the path, so the user can see which file could not be opened.
    EXPECT_NE(
        result.out.find("FAILED\nCould not set region.\nopen " + main_file + ": Permission denied"),
        std::string::npos)
        << result.out << result.err;
  });
  EXPECT_EQ(platform::ReadWholeFile(cf_file).value(), cf_before);
  EXPECT_EQ(platform::ReadWholeFile(main_file).value(), main_before);
}

// An unknown region costs more than an unknown organisation: endpoint, login and account are gone
// afterwards, so the user has to start again with an endpoint.
TEST_F(TargetTest, UnknownRegionLogsOutAndForgetsTheEndpoint) {
  LogInWithKey({"-o", "dev"});
  ZtResult result = Zt({"target", "-r", "mars-1"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.out.find("FAILED\nCould not set region.\nRegion 'mars-1' was not found."),
            std::string::npos)
      << result.out;
  auto stored = Stored();
  EXPECT_TRUE(stored->APIEndpoint().empty());
  EXPECT_FALSE(stored->IsLoggedIn());
  EXPECT_FALSE(stored->HasAccount());
}

}  // namespace
}  // namespace zt::commands::root::testing
