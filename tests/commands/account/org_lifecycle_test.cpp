// account org-create, org-rename and org-replicate end to end against the fake proxy and
// account management.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "api/support/platform_routes.h"
#include "commands/account/account_platform.h"
#include "platform/files.h"

namespace zt::commands::account {
namespace {

using api::testing::OrgResource;
using api::testing::RouteCFListing;
using api::testing::RouteRegions;
using api::testing::V2AccountResource;
using testing::FakeResponse;
using testing::ZtResult;

// Adds to the account fixture what the org commands depend on: who owns the account, what zt's
// configuration says, and which org is targeted afterwards.
class OrgLifecycleTest : public testing::AccountCommandTest {
 protected:
  void RouteOwner(const std::string& owner) {
    // account-0 always belongs to the logged-in user and account-1 to the given owner, so a check
    // that settled for any owned account would pass where it should refuse.
    RouteCFListing(platform_, Host("accountmanagement"), "/coe/v2/accounts",
                   {V2AccountResource("account-0", "Else", "user@example.com"),
                    V2AccountResource("account-1", "Main", owner)});
  }
  // Changes zt's own configuration file.
  template <typename Edit>
  void EditConfig(Edit edit) {
    // The whole file is parsed, changed in place by the callable and written back, so the keys it
    // does not touch keep their values. Call it before the command that should see the change.
    const std::string path = runner_.config_dir() + "/config.json";
    auto config = nlohmann::json::parse(platform::ReadWholeFile(path).value());
    edit(config);
    Write(path, config.dump());
  }
  nlohmann::json TargetedOrg() const {
    // This is the file under .cf, not the one EditConfig changes. It is read again on each call,
    // so the result reflects the last command that ran.
    auto text = platform::ReadWholeFile(runner_.config_dir() + "/.cf/config.json");
    return nlohmann::json::parse(text.value())["OrganizationFields"];
  }
};

TEST_F(OrgLifecycleTest, CreateUnderAnOwnedAccountPostsTheNameAndTipsTheTarget) {
  RouteOwner("user@example.com");
  platform_.RouteForHost(Host("kvrp"), "POST", "/v2/organizations", FakeResponse{201, "{}"});
  // A name with %s shows that it is printed and posted as typed: the progress line, the tip and
  // the JSON body all have to carry it unchanged.
  ZtResult result = Zt({"org-create", "new %s org"});
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(result.out,
            "Creating org new %s org as user@example.com...\n"
            "OK\n"
            "\n"
            "TIP: Use 'zt target -o new %s org' to target new org\n");
  auto posted = Requests("POST", "/v2/organizations");
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].query, "");
  // The name is the whole body; a further key in the request would make this comparison fail.
  EXPECT_EQ(nlohmann::json::parse(posted[0].body), nlohmann::json({{"name", "new %s org"}}));
}

// Goes through the refusals with one fixture: a foreign owner, a failed account listing, the wrong
// cloud type and a missing name. Each step changes a route or the configuration for the ones after
// it, so their order matters.
TEST_F(OrgLifecycleTest, CreateRefusals) {
  // The owner differs only in letter case: not the user's account.
  RouteOwner("User@example.com");
  ZtResult foreign = Zt({"org-create", "new"});
  EXPECT_EQ(foreign.exit_code, 1);
  EXPECT_EQ(foreign.out,
            "Creating org new as user@example.com...\nFAILED\n"
            "Cannot create an org under the account you don't own.\n\n");

  platform_.RouteForHost(Host("accountmanagement"), "GET", "/coe/v2/accounts",
                         FakeResponse{500, R"({"description":"busy"})"});
  ZtResult unlisted = Zt({"org-create", "new"});
  EXPECT_EQ(unlisted.exit_code, 1);
  // Only the start is fixed here, because the cause of the failed listing follows it.
  EXPECT_EQ(unlisted.out.rfind("Creating org new as user@example.com...\nFAILED\n"
                               "Could not get accounts.\n",
                               0),
            0u)
      << unlisted.out;

  // The cloud type is checked before the progress line is printed, so the output starts with
  // FAILED, unlike in the two cases above.
  EditConfig([](nlohmann::json& config) { config["RegionType"] = "dedicated"; });
  ZtResult dedicated = Zt({"org-create", "new"});
  EXPECT_EQ(dedicated.exit_code, 1);
  EXPECT_EQ(dedicated.out, "FAILED\nThis command is only available for public cloud.\n\n");

  EXPECT_EQ(Zt({"org-create"}).exit_code, 2);
  EXPECT_TRUE(Requests("POST", "/v2/organizations").empty());
}

TEST_F(OrgLifecycleTest, CreateWithoutATargetedAccountAsksAccountManagementNothing) {
  // Without a targeted account there is nothing to compare an owner with, so the org is created
  // and the account listing is never requested.
  EditConfig([](nlohmann::json& config) { config.erase("Account"); });
  platform_.RouteForHost(Host("kvrp"), "POST", "/v2/organizations", FakeResponse{201, "{}"});
  ZtResult result = Zt({"org-create", "new"});
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(Requests("POST", "/v2/organizations").size(), 1u);
  EXPECT_TRUE(Requests("GET", "/coe/v2/accounts").empty());
}

// Both orgs can be renamed, but only org-1 is the targeted one. The configuration must follow its
// new name and must ignore the rename of org-2.
TEST_F(OrgLifecycleTest, RenameOfTheTargetedOrgRenamesItInTheConfiguration) {
  RouteCFListing(platform_, Host("kvrp"), "/v2/organizations",
                 {OrgResource("org-guid-1", "org-1", "us-south"),
                  OrgResource("org-guid-2", "org-2", "us-south")});
  platform_.RouteForHost(Host("kvrp"), "PUT", "/v2/organizations/org-guid-1",
                         FakeResponse{201, "{}"});
  platform_.RouteForHost(Host("kvrp"), "PUT", "/v2/organizations/org-guid-2",
                         FakeResponse{201, "{}"});
  ZtResult result = Zt({"org-rename", "org-1", "renamed"});
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(result.out, "Renaming org org-1 to renamed as user@example.com...\nOK\n");
  // The look-up is limited to the current region; %3A is the encoded colon of name:org-1.
  EXPECT_EQ(Requests("GET", "/v2/organizations")[0].query, "q=name%3Aorg-1&region=us-south");
  auto put = Requests("PUT", "/v2/organizations/org-guid-1");
  ASSERT_EQ(put.size(), 1u);
  EXPECT_EQ(put[0].query, "");
  EXPECT_EQ(nlohmann::json::parse(put[0].body), nlohmann::json({{"name", "renamed"}}));
  // The GUID stays, since a rename changes only the name.
  EXPECT_EQ(TargetedOrg()["GUID"], "org-guid-1");
  EXPECT_EQ(TargetedOrg()["Name"], "renamed");

  ZtResult other = Zt({"org-rename", "org-2", "second"});
  EXPECT_EQ(other.exit_code, 0) << other.out << other.err;
  // Still the name from the first rename: had the command stored the new name without comparing
  // orgs, this would read "second".
  EXPECT_EQ(TargetedOrg()["Name"], "renamed");

  ZtResult missing = Zt({"org-rename", "nope", "x"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.out,
            "Renaming org nope to x as user@example.com...\nFAILED\n"
            "Organization nope was not found.\n\n");
  // With the new name missing the command fails as a usage error, exit code 2, unlike the 1 of a
  // failed look-up.
  EXPECT_EQ(Zt({"org-rename", "org-1"}).exit_code, 2);
}

// Both regions are routed for every test, while each test supplies its own orgs through RouteOrgs.
class OrgReplicateTest : public OrgLifecycleTest {
 protected:
  OrgReplicateTest() { RouteRegions(platform_, Host("kvrp"), {"us-south", "eu-gb"}); }
  void RouteOrgs(std::vector<std::string> orgs) {
    RouteCFListing(platform_, Host("kvrp"), "/v2/organizations", std::move(orgs));
  }
};

TEST_F(OrgReplicateTest, ReplicatesAnOrgMissingFromTheTargetRegion) {
  // dev exists in us-south only, so the first look-up finds it and the second, in eu-gb, finds
  // nothing. Both results are needed before the PUT may be sent.
  RouteOrgs({OrgResource("org-guid-1", "dev", "us-south")});
  platform_.RouteForHost(Host("kvrp"), "PUT", "/v2/organizations/org-guid-1/regions/eu-gb",
                         FakeResponse{201, "{}"});
  ZtResult result = Zt({"org-replicate", "dev", "eu-gb"});
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(result.out,
            "Replicating organization 'dev' to region 'eu-gb'\n"
            "OK\n"
            "Organization 'dev' was replicated to region 'eu-gb'.\n");
  auto looked = Requests("GET", "/v2/organizations");
  ASSERT_EQ(looked.size(), 2u);
  // The order shows the steps: first the org in the current region, then a check that the target
  // region does not have it yet.
  EXPECT_EQ(looked[0].query, "q=name%3Adev&region=us-south");
  EXPECT_EQ(looked[1].query, "q=name%3Adev&region=eu-gb");
  auto put = Requests("PUT", "/v2/organizations/org-guid-1/regions/eu-gb");
  ASSERT_EQ(put.size(), 1u);
  // The path already names the org and the region, so the request has no body.
  EXPECT_EQ(put[0].body, "");
}

TEST_F(OrgReplicateTest, Refusals) {
  // The org both is listed in the two regions under one GUID, which is how an org that has already
  // been replicated looks.
  RouteOrgs({OrgResource("org-guid-1", "dev", "us-south"),
             OrgResource("org-guid-9", "both", "us-south"),
             OrgResource("org-guid-9", "both", "eu-gb")});
  // The path has the region in capitals because the command sends it as typed; a route for eu-gb
  // would not show that.
  platform_.RouteForHost(Host("kvrp"), "PUT", "/v2/organizations/org-guid-1/regions/EU-GB",
                         FakeResponse{500, R"({"description":"quota"})"});
  struct Case {
    std::vector<std::string> words;
    std::string out;
  };
  // A std::string, so that + can join it to the literal in the last case.
  const std::string to_eu = "Replicating organization 'dev' to region 'EU-GB'\nFAILED\n";
  // The cases follow the command's checks from first to last: same region, unknown region, org
  // missing from the current region, org already in the target region, and finally a PUT that the
  // service rejects. Each gets one step further than the one before.
  const Case cases[] = {
      {{"org-replicate", "dev", "us-south"},
       "FAILED\nCurrent region is already 'us-south'. Organization can only be replicated to "
       "another region.\n\n"},
      {{"org-replicate", "dev", "mars"},
       "Replicating organization 'dev' to region 'mars'\nFAILED\nRegion 'mars' was not found. "
       "Use 'zt regions' to view all the available regions.\n\n"},
      {{"org-replicate", "nope", "eu-gb"},
       "Replicating organization 'nope' to region 'eu-gb'\nFAILED\n"
       "Could not get organization in the current region.\nOrganization nope was not found.\n\n"},
      {{"org-replicate", "both", "eu-gb"},
       "Replicating organization 'both' to region 'eu-gb'\nFAILED\n"
       "Organization 'both' already exists in region 'eu-gb'.\n\n"},
      // Letter case passes the current-region check and the region look-up; the typed name
      // is sent, and the service's reason for failing is not shown.
      {{"org-replicate", "dev", "EU-GB"},
       to_eu + "Failed to replicate organization 'dev' to region 'EU-GB'. Try again later. If "
               "problem continues, go to support.\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[1] + " " + c.words[2]);
    // Clears the log for each case, so the count after the loop covers only the last one. That
    // case is the one that sends a PUT, so it has to stay at the end of the table.
    platform_.ClearRequests();
    ZtResult result = Zt(c.words);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, c.out);
  }
  EXPECT_EQ(Requests("PUT").size(), 1u);
  platform_.ClearRequests();
  // Repeats the first case with an empty log to show that naming the current region is refused
  // without a single request.
  EXPECT_EQ(Zt({"org-replicate", "dev", "us-south"}).exit_code, 1);
  EXPECT_TRUE(platform_.Requests().empty());
}

}  // namespace
}  // namespace zt::commands::account
