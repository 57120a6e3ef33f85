// account spaces end to end: the org looked up in the region, then its spaces by name.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "api/support/platform_service_fixture.h"
#include "commands/account/account_fixture.h"
#include "platform/files.h"

namespace zt::commands::account {
namespace {

using api::testing::OrgResource;
using api::testing::RouteCFListing;
using api::testing::RouteRegions;
using api::testing::SpaceResource;
using testing::FakeResponse;
using testing::ZtResult;

// Serves one org in each of two regions: org-1 with two spaces and org-2 with none, for the empty
// answer. A test changes a reply by routing the same path again.
class SpacesTest : public testing::AccountCommandTest {
 protected:
  SpacesTest() {
    RouteCFListing(platform_, Host("kvrp"), "/v2/organizations",
                   {OrgResource("org-guid-1", "org-1", "us-south"),
                    OrgResource("org-guid-2", "org-2", "eu-gb")});
    RouteRegions(platform_, Host("kvrp"), {"us-south", "eu-gb"});
    // The trailing 1 puts one space on a page, so listing org-1 takes two requests. The names are
    // out of alphabetical order, and the %d would show if a name were used as a format string.
    RouteCFListing(platform_, Host("kvrp"), "/v2/organizations/org-guid-1/spaces",
                   {SpaceResource("s2", "zeta"), SpaceResource("s1", "alpha %d")}, 1);
    RouteCFListing(platform_, Host("kvrp"), "/v2/organizations/org-guid-2/spaces", {});
  }
};

TEST_F(SpacesTest, ListsTheTargetedOrgsSpacesInTheServicesOrder) {
  ZtResult result = Zt({"spaces"});
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(result.out,
            "Getting spaces under organization org-1 in region us-south as user@example.com...\n"
            "OK\n"
            "\n"
            "Name   \n"
            "zeta   \n"
            "alpha %d   \n");
  EXPECT_EQ(Requests("GET", "/v2/organizations")[0].query, "q=name%3Aorg-1&region=us-south");
  auto pages = Requests("GET", "/v2/organizations/org-guid-1/spaces");
  // ASSERT ends the test here if the count is wrong, because pages[0] must exist for the next
  // check.
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].query, "region=us-south");
}

// The region is matched without regard to case: the progress line repeats the typed EU-GB, while
// both requests carry eu-gb as the region listing spells it.
TEST_F(SpacesTest, ANamedOrgAndRegionShowAsTypedAndTheRegionsOwnNameIsSent) {
  ZtResult result = Zt({"spaces", "-o", "org-2", "-r", "EU-GB"});
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(result.out,
            "Getting spaces under organization org-2 in region EU-GB as user@example.com...\n"
            "OK\n"
            "\n"
            "No space is found\n");
  EXPECT_EQ(Requests("GET", "/v2/organizations")[0].query, "q=name%3Aorg-2&region=eu-gb");
  EXPECT_EQ(Requests("GET", "/v2/organizations/org-guid-2/spaces")[0].query, "region=eu-gb");
}

TEST_F(SpacesTest, RefusalsAndFailures) {
  struct Case {
    std::vector<std::string> words;
    int exit_code;
    std::string out;
  };
  const std::string progress =
      "Getting spaces under organization org-1 in region mars as user@example.com...\n";
  // The usage case gives exit code 2 and the failed look-ups give 1. An unknown region or org is
  // reported after the progress line, a usage error without one.
  const Case cases[] = {
      {{"spaces", "extra"}, 2, "FAILED\nIncorrect Usage."},
      {{"spaces", "-r", "mars"},
       1,
       progress + "FAILED\nRegion 'mars' was not found. Use 'zt regions' to view all the "
                  "available regions.\n\n"},
      {{"spaces", "-o", "nope"},
       1,
       "Getting spaces under organization nope in region us-south as user@example.com...\n"
       "FAILED\nOrganization nope was not found.\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.back());
    ZtResult result = Zt(c.words);
    EXPECT_EQ(result.exit_code, c.exit_code) << result.out << result.err;
    // The expected text is a prefix, so the usage case can stop after "Incorrect Usage." An output
    // shorter than the prefix fails the comparison, since substr then returns just what there is.
    EXPECT_EQ(result.out.substr(0, c.out.size()), c.out) << result.out;
  }

  // This replaces the constructor's route with a 200 whose JSON breaks off in the middle. The
  // command must fail without having printed OK, so OK may come only after the body has been
  // parsed.
  platform_.RouteForHost(Host("kvrp"), "GET", "/v2/organizations/org-guid-1/spaces",
                         FakeResponse{200, R"({"resources":[{"metadata":)"});
  ZtResult truncated = Zt({"spaces"});
  EXPECT_EQ(truncated.exit_code, 1);
  EXPECT_NE(truncated.out.find("FAILED\n"), std::string::npos) << truncated.out;
  EXPECT_EQ(truncated.out.find("OK"), std::string::npos) << truncated.out;

  // Without -o and without a targeted org nothing is printed before the failure.
  const std::string path = runner_.config_dir() + "/.cf/config.json";
  // The two fields are removed from the existing file instead of writing a new one, so that the
  // other settings stay as they were.
  auto cf = nlohmann::json::parse(platform::ReadWholeFile(path).value());
  cf.erase("OrganizationFields");
  cf.erase("SpaceFields");
  Write(path, cf.dump());
  // The runs above have left their requests in the record, and the check for no requests at the
  // end would fail on them.
  platform_.ClearRequests();
  ZtResult no_org = Zt({"spaces"});
  EXPECT_EQ(no_org.exit_code, 1);
  EXPECT_EQ(no_org.out,
            "FAILED\nOrganization required. Either target an organization through 'zt target -o "
            "ORG' or specify organization through '-o' flag.\n\n");
  EXPECT_TRUE(platform_.Requests().empty());
}

}  // namespace
}  // namespace zt::commands::account
