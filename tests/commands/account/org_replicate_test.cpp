// account org-replicate end to end against the fake proxy and account management.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/account/org_fixture.h"

namespace zt::commands::account {
namespace {

using api::testing::OrgResource;
using api::testing::RouteCFListing;
using api::testing::RouteRegions;
using testing::FakeResponse;
using testing::ZtResult;

using testing::OrgLifecycleTest;

class OrgReplicateTest : public OrgLifecycleTest {
 protected:
  // These are the regions that the look-up can find. "mars" in the refusals is unknown because it
  // is not listed here.
  OrgReplicateTest() { RouteRegions(platform_, Host("kvrp"), {"us-south", "eu-gb"}); }
  void RouteOrgs(std::vector<std::string> orgs) {
    RouteCFListing(platform_, Host("kvrp"), "/v2/organizations", std::move(orgs));
  }
};

TEST_F(OrgReplicateTest, ReplicatesAnOrgMissingFromTheTargetRegion) {
  // dev is listed for us-south only. The look-up in eu-gb must find nothing, or the command would
  // refuse with "already exists".
  RouteOrgs({OrgResource("org-guid-1", "dev", "us-south")});
  platform_.RouteForHost(Host("kvrp"), "PUT", "/v2/organizations/org-guid-1/regions/eu-gb",
                         FakeResponse{201, "{}"});
  ZtResult result = Zt({"org-replicate", "dev", "eu-gb"});
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(result.out,
            "Replicating organization 'dev' to region 'eu-gb'\n"
            "OK\n"
            "Organization 'dev' was replicated to region 'eu-gb'.\n");
  // The order of the two look-ups is fixed: first the current region, which gives the GUID for the
  // PUT path, then the destination, which must not have the org yet.
  auto looked = Requests("GET", "/v2/organizations");
  ASSERT_EQ(looked.size(), 2u);
  EXPECT_EQ(looked[0].query, "q=name%3Adev&region=us-south");
  EXPECT_EQ(looked[1].query, "q=name%3Adev&region=eu-gb");
  auto put = Requests("PUT", "/v2/organizations/org-guid-1/regions/eu-gb");
  ASSERT_EQ(put.size(), 1u);
  // The path alone says what to replicate and where, so the PUT carries no body.
  EXPECT_EQ(put[0].body, "");
}

TEST_F(OrgReplicateTest, Refusals) {
  // "both" has an entry in each region, so its destination look-up succeeds and the command
  // refuses. "dev" passes that check for any region but us-south.
  RouteOrgs({OrgResource("org-guid-1", "dev", "us-south"),
             OrgResource("org-guid-9", "both", "us-south"),
             OrgResource("org-guid-9", "both", "eu-gb")});
  // The route is spelled EU-GB because the path carries the region as typed. With eu-gb here, the
  // request of the last case would miss this route and its 500 answer.
  platform_.RouteForHost(Host("kvrp"), "PUT", "/v2/organizations/org-guid-1/regions/EU-GB",
                         FakeResponse{500, R"({"description":"quota"})"});
  struct Case {
    std::vector<std::string> words;
    std::string out;
  };
  const std::string to_eu = "Replicating organization 'dev' to region 'EU-GB'\nFAILED\n";
  // The cases follow the order of the checks: current region, known region, org in the current
  // region, org absent from the destination, and last the PUT itself. Only the first is refused
  // before the "Replicating" line is printed.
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
    // The log is emptied at each turn, so after the loop it holds the requests of the last case
    // alone.
    platform_.ClearRequests();
    ZtResult result = Zt(c.words);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, c.out);
  }
  // This counts the PUT of the EU-GB case, the one that gets past every check. A case added after
  // it would change what is counted here.
  EXPECT_EQ(Requests("PUT").size(), 1u);
  // The refusal for the current region is run once more by itself, to show that it needs neither
  // the region list nor an org look-up: nothing is sent at all.
  platform_.ClearRequests();
  EXPECT_EQ(Zt({"org-replicate", "dev", "us-south"}).exit_code, 1);
  EXPECT_TRUE(platform_.Requests().empty());
}

}  // namespace
}  // namespace zt::commands::account
