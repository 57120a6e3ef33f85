/*
 * Runs billing org-usage for an organization named dev that exists in two regions, and compares
 * the report or the failure text. The command first finds the organization through the proxy's
 * listing and then asks metering once per organization found, with region and guid joined in the
 * path. A failure at either step must end in FAILED without a report. The tests reroute one of the
 * two steps to make it fail.
 */
#include <gtest/gtest.h>

#include "commands/billing/billing_fixture.h"

namespace zt::commands::billing {
namespace {

using api::testing::OrgResource;
using api::testing::RouteCFListing;
using testing::BillingFixture;
using testing::BillingTest;
using testing::FakeResponse;
using testing::ZtResult;

class OrgUsageTest : public BillingTest {
 protected:
  // The base SetUp comes first because it sets the endpoint, the login and the account that the
  // command relies on. The two organizations share a name and differ in region, so the region
  // option decides which metering path is asked: us-south:o-1, eu-gb:o-2 or both.
  void SetUp() override {
    BillingTest::SetUp();
    RouteCFListing(platform_, Host("kvrp"), "/v2/organizations",
                   {OrgResource("o-1", "dev", "us-south"), OrgResource("o-2", "dev", "eu-gb")});
    RouteUsage("/v2/metering/organizations/us-south:o-1/usage/2017-03",
               {200, BillingFixture("org_usage_us.json")});
    RouteUsage("/v2/metering/organizations/eu-gb:o-2/usage/2017-03",
               {200, BillingFixture("org_usage_eu.json")});
  }
};

TEST_F(OrgUsageTest, AnOrgInTwoRegionsFormsOneReport) {
  ZtResult result = Zt({"billing", "org-usage", "dev", "-d", "2017-03", "-r", "all"});
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(result.out, BillingFixture("org_usage_all.out"));
}

// One region gives one organization, and the JSON is still expected as a list, so its readers need
// not handle two forms.
TEST_F(OrgUsageTest, JSONIsAlwaysAnArray) {
  ZtResult result = Zt({"billing", "org-usage", "dev", "-d", "2017-03", "--json"});
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(result.out, BillingFixture("org_usage_json.out"));
}

TEST_F(OrgUsageTest, ARegionNameIsLookedUpAndItsOwnSpellingUsed) {
  // The option is typed in capitals, yet the path must hold 'eu-gb'. One request also shows that
  // the other region was left alone.
  ZtResult found = Zt({"billing", "org-usage", "dev", "-d", "2017-03", "-r", "EU-GB", "--json"});
  EXPECT_EQ(found.exit_code, 0) << found.out << found.err;
  ASSERT_EQ(MeteringRequests().size(), 1u);
  EXPECT_EQ(MeteringRequests()[0].path, "/v2/metering/organizations/eu-gb:o-2/usage/2017-03");

  // Drops the request of the first run, so the empty check at the end speaks for the second run
  // alone.
  platform_.ClearRequests();
  // The word for every region is the lower-case 'all'. In capitals it is taken as the name of a
  // region, which does not exist.
  ZtResult all_caps = Zt({"billing", "org-usage", "dev", "-d", "2017-03", "-r", "ALL"});
  EXPECT_EQ(all_caps.exit_code, 1);
  EXPECT_EQ(all_caps.out.rfind("Retrieving usage information...\nFAILED\n", 0), 0u) << all_caps.out;
  EXPECT_NE(all_caps.out.find("ALL"), std::string::npos) << all_caps.out;
  EXPECT_TRUE(MeteringRequests().empty());
}

TEST_F(OrgUsageTest, FailuresNameTheOrgAndTheCauseWhenItIsNotTheOrgsAbsence) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    FakeResponse orgs;  // status 0: the listing of SetUp
    const char* out;
  };
  // A plain absence names just the organization and where it was looked for. When the listing
  // itself fails, the server's error follows on a line of its own. The cases that use the listing
  // of SetUp must stay ahead of the others, since a rerouted listing remains in place for the
  // cases after it.
  const Case cases[] = {
      {"Missing",
       {"nope"},
       {0, ""},
       "Retrieving usage information...\nFAILED\nUnable to find org 'nope' in region "
       "'us-south'.\n\n"},
      {"MissingEverywhere",
       {"nope", "-r", "all"},
       {0, ""},
       "Retrieving usage information...\nFAILED\nUnable to find orgs 'nope' in all regions.\n\n"},
      {"ProxyDown",
       {"dev"},
       {500, R"({"code":1,"description":"down"})"},
       "Retrieving usage information...\nFAILED\nUnable to find org 'dev' in region 'us-south'.\n"
       "Error response from server. Status code: 500; description: 1 down.\n\n"},
      {"ProxyDownEverywhere",
       {"dev", "-r", "all"},
       {500, R"({"code":1,"description":"down"})"},
       "Retrieving usage information...\nFAILED\nUnable to find orgs 'dev' in all regions.\n"
       "Error response from server. Status code: 500; description: 1 down.\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.orgs.status != 0)
      platform_.RouteForHost(Host("kvrp"), "GET", "/v2/organizations", c.orgs);
    std::vector<std::string> args{"billing", "org-usage"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // The month goes last, behind the organization name and any region option.
    args.insert(args.end(), {"-d", "2017-03"});
    ZtResult result = Zt(args);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, c.out);
  }
}

TEST_F(OrgUsageTest, UsageRepliesThatCannotBeReadGiveNoPartialReport) {
  // The declared length is far above the bytes really sent, so the reply ends before it is
  // complete.
  FakeResponse truncated{200, R"({"organizations":[{"id":"o-2","name":"dev")"};
  truncated.declared_length = 4096;
  // TwoOrgs is valid JSON but holds two organizations where one was asked for, and it must be
  // refused as well. The '50%' in the last message must do no harm to the printed error.
  const std::pair<const char*, FakeResponse> cases[] = {
      {"Truncated", truncated},
      {"TwoOrgs", {200, R"({"organizations":[{"id":"a"},{"id":"b"}]})"}},
      {"NotJSON", {200, "not json"}},
      {"Message", {500, R"({"message":"metering 50% down"})"}},
  };
  for (const auto& [name, reply] : cases) {
    SCOPED_TRACE(name);
    // Only eu-gb is spoiled. The us-south reply of SetUp stays good, so output for that region
    // would be the partial report that must not appear.
    RouteUsage("/v2/metering/organizations/eu-gb:o-2/usage/2017-03", reply);
    ZtResult result = Zt({"billing", "org-usage", "dev", "-d", "2017-03", "-r", "all"});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out.rfind("Retrieving usage information...\nFAILED\nUnable to retrieve usage "
                               "details of org 'dev' in region 'eu-gb'. Error: ",
                               0),
              0u)
        << result.out;
  }
}

TEST_F(OrgUsageTest, ExactlyOneOrgNameIsRequired) {
  // One word too few and one too many both stop at the usage check with exit code 2, before
  // metering is contacted.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"billing", "org-usage"},
        std::vector<std::string>{"billing", "org-usage", "a", "b"}}) {
    ZtResult result = Zt(args);
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_NE(result.out.find("Incorrect Usage."), std::string::npos) << result.out;
  }
  EXPECT_TRUE(MeteringRequests().empty());
}

}  // namespace
}  // namespace zt::commands::billing
