// account org end to end against the fake proxy.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "api/support/platform_service_fixture.h"
#include "commands/account/org_fixture.h"

namespace zt::commands::account {
namespace {

using api::testing::CFResource;
using api::testing::RouteCFListing;
using api::testing::SpaceResource;
using testing::FakeResponse;
using testing::OrgTest;
using testing::ZtResult;

// An org as the proxy inspects it: inline quota, domains and space quotas.
std::string InspectedOrg(const std::string& guid, const std::string& region,
                         int instance_memory_limit) {
  // Only the instance memory limit varies between callers. The two -1 values are there on purpose
  // for the detail test: as an instance memory limit it prints as "Unlimited", as a route total it
  // stays "-1".
  nlohmann::ordered_json quota{
      {"name", "default"},     {"non_basic_services_allowed", true},
      {"total_services", 100}, {"total_routes", -1},
      {"memory_limit", 10240}, {"instance_memory_limit", instance_memory_limit}};
  // CFResource gives JSON as text, so each resource is parsed again before it is nested; otherwise
  // it would end up as a quoted string. The percent sign in the second domain must come out
  // unchanged.
  nlohmann::ordered_json domains = nlohmann::ordered_json::array(
      {nlohmann::ordered_json::parse(CFResource("d1", {{"name", "apps.example.com"}})),
       nlohmann::ordered_json::parse(CFResource("d2", {{"name", "my%domain.test"}}))});
  // array() matters for a single element, since a plain brace list of one can be taken for the
  // element itself.
  nlohmann::ordered_json space_quotas = nlohmann::ordered_json::array(
      {nlohmann::ordered_json::parse(CFResource("sq1", {{"name", "small"}}))});
  return CFResource(guid,
                    {{"name", "dev"},
                     {"region", region},
                     {"status", "active"},
                     {"quota_definition", {{"metadata", {{"guid", "q1"}}}, {"entity", quota}}},
                     {"domains", domains},
                     {"space_quota_definitions", space_quotas}});
}

TEST_F(OrgTest, GuidAloneInTheTargetedOrNamedRegionAndWithTheRegionInAllRegions) {
  RouteOrgs();
  // With --guid the progress line and the OK are left out, so the output can be used as a bare
  // value.
  ZtResult here = Zt({"org", "dev", "--guid"});
  EXPECT_EQ(here.exit_code, 0) << here.out << here.err;
  EXPECT_EQ(here.out, "org-guid-1\n");
  // The log keeps growing over the runs of this test, so back() picks the look-up of the latest
  // one.
  EXPECT_EQ(Requests("GET", "/v2/organizations").back().query, "q=name%3Adev&region=us-south");

  // The region is found without regard to letter case, and the listed spelling, eu-gb, goes into
  // the query. org-replicate differs: it sends the name as typed.
  ZtResult named = Zt({"org", "dev", "--guid", "-r", "EU-GB"});
  EXPECT_EQ(named.exit_code, 0) << named.out << named.err;
  EXPECT_EQ(named.out, "org-guid-2\n");
  EXPECT_EQ(Requests("GET", "/v2/organizations").back().query, "q=name%3Adev&region=eu-gb");

  // "all" goes to the proxy as the region itself, in one request. A GUID alone would not tell the
  // matches apart, so each line also names the region.
  ZtResult all = Zt({"org", "dev", "--guid", "-r", "all"});
  EXPECT_EQ(all.exit_code, 0) << all.out << all.err;
  EXPECT_EQ(all.out, "org-guid-1  us-south\norg-guid-2  eu-gb\n");
  EXPECT_EQ(Requests("GET", "/v2/organizations").back().query, "q=name%3Adev&region=all");

  // No match in any region is a failure with exit code 1, not an empty success.
  ZtResult none = Zt({"org", "prod", "--guid", "-r", "all"});
  EXPECT_EQ(none.exit_code, 1);
  EXPECT_EQ(none.out, "FAILED\nOrganization prod was not found.\n\n") << none.out;
}

TEST_F(OrgTest, DetailShowsTheQuotaLineWithUnlimitedAndTheSpacesOfTheOrgsRegion) {
  platform_.RouteForHost(
      Host("kvrp"), "GET", "/v2/organizations",
      FakeResponse{200, R"({"resources":[)" + InspectedOrg("org-guid-1", "us-south", -1) + "]}"});
  RouteCFListing(platform_, Host("kvrp"), "/v2/organizations/org-guid-1/spaces",
                 {SpaceResource("s1", "space-1"), SpaceResource("s2", "space-2")});
  ZtResult result = Zt({"org", "dev"});
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  // The quota line is built from the quota of InspectedOrg: 10240 gives "10240M memory limit", the
  // instance limit of -1 gives "Unlimited", the routes stay -1, and the true flag gives "paid
  // services allowed". Domains and spaces are joined with a comma in the order served.
  EXPECT_EQ(result.out,
            "Getting info for org 'dev' as user@example.com...\n"
            "OK\n"
            "dev:                      \n"  // the table ends every line with its gap
            "       domains:        apps.example.com, my%domain.test   \n"
            "       quota:          default (10240M memory limit, Unlimited instance memory "
            "limit, -1 routes, 100 services, paid services allowed)   \n"
            "       spaces:         space-1, space-2   \n"
            "       space quotas:   small   \n"
            "       region:         us-south   \n"
            "       status:         active   \n"
            "\n");
  // The spaces are asked for in the region of the org that was found.
  EXPECT_EQ(Requests("GET", "/v2/organizations/org-guid-1/spaces")[0].query, "region=us-south");
}

TEST_F(OrgTest, AllRegionsPrintsOneOkAndEveryOrgsDetail) {
  // The two instance limits differ, 1024 and 512, so that the checks below can tell whose detail
  // was printed.
  platform_.RouteForHost(
      Host("kvrp"), "GET", "/v2/organizations",
      FakeResponse{200, R"({"resources":[)" + InspectedOrg("org-guid-1", "us-south", 1024) + "," +
                            InspectedOrg("org-guid-2", "eu-gb", 512) + "]}"});
  RouteCFListing(platform_, Host("kvrp"), "/v2/organizations/org-guid-1/spaces", {});
  RouteCFListing(platform_, Host("kvrp"), "/v2/organizations/org-guid-2/spaces", {});
  ZtResult result = Zt({"org", "dev", "-r", "all"});
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(Requests("GET", "/v2/organizations")[0].query, "q=name%3Adev&region=all");
  const std::string& out = result.out;
  // The first and the last "OK" are at the same place, so the line is not repeated for the second
  // org.
  EXPECT_EQ(out.find("OK\n"), out.rfind("OK\n")) << out;
  EXPECT_NE(out.find("1024M instance memory limit"), std::string::npos) << out;
  EXPECT_NE(out.find("512M instance memory limit"), std::string::npos) << out;
  // The details keep the order of the listing, us-south before eu-gb.
  EXPECT_LT(out.find("region:         us-south"), out.find("region:         eu-gb")) << out;
  // An org without spaces keeps its row, with the label, the padding and an empty value.
  EXPECT_NE(out.find("       spaces:            \n"), std::string::npos) << out;
}

TEST_F(OrgTest, RefusalsAndFailures) {
  RouteOrgs();
  struct Case {
    std::vector<std::string> words;
    int exit_code;
    std::string out;  // the start of the output
  };
  // Without --guid the progress line comes before the failure; with --guid the output starts at
  // FAILED. Exit code 2 marks wrong usage, 1 a command that ran and failed.
  const Case cases[] = {
      {{"org"}, 2, "FAILED\nIncorrect Usage."},
      {{"org", "a", "b"}, 2, "FAILED\nIncorrect Usage."},
      {{"org", "prod"},
       1,
       "Getting info for org 'prod' as user@example.com...\nFAILED\n"
       "Organization prod was not found.\n"},
      // "all" is only a keyword in lower case.
      {{"org", "dev", "-r", "ALL"},
       1,
       "Getting info for org 'dev' as user@example.com...\nFAILED\n"
       "Region 'ALL' was not found. Use 'zt regions' to view all the available regions.\n"},
      {{"org", "dev", "--guid", "-r", "mars"},
       1,
       "FAILED\nRegion 'mars' was not found. Use 'zt regions' to view all the available "
       "regions.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.back());
    platform_.ClearRequests();
    ZtResult result = Zt(c.words);
    EXPECT_EQ(result.exit_code, c.exit_code) << result.out << result.err;
    // Only the start is compared, so the usage text after "Incorrect Usage." is not fixed here.
    // substr cuts at the end of a shorter output, which then fails the comparison and does not
    // throw.
    EXPECT_EQ(result.out.substr(0, c.out.size()), c.out) << result.out;
    // Wrong usage must be noticed before anything is sent. The other cases may have made look-ups
    // by then.
    if (c.exit_code == 2) {
      EXPECT_TRUE(platform_.Requests().empty());
    }
  }
}

TEST_F(OrgTest, TheOldIAMNamesRunTheSameCommandsAndTheirHelpNamesIAM) {
  RouteOrgs();
  // The words go straight to the runner because the group word, iam, is what is being tested.
  ZtResult old = runner_.Run({"iam", "org", "dev", "--guid"});
  EXPECT_EQ(old.exit_code, 0) << old.out << old.err;
  EXPECT_EQ(old.out, "org-guid-1\n");

  // The help must name the group that was typed. The check below makes sure that the account
  // spelling does not slip into it.
  ZtResult help = runner_.Run({"iam", "org-account", "-h"});
  EXPECT_EQ(help.exit_code, 0) << help.out;
  EXPECT_NE(help.out.find("zt iam org-account ORG_NAME [--guid]"), std::string::npos) << help.out;
  EXPECT_EQ(help.out.find("account org-account"), std::string::npos) << help.out;
  // The argument check holds under the old group name too: orgs takes no extra word.
  EXPECT_EQ(runner_.Run({"iam", "orgs", "extra"}).exit_code, 2);
}

}  // namespace
}  // namespace zt::commands::account
