/*
 * Checks what "regions" prints and which host it asks. With an endpoint set the list comes from
 * the kvrp host, without one from the public host through the relay, and both routes serve the
 * same fixture, so the heading and the recorded host tell them apart.
 */
#include <gtest/gtest.h>

#include "commands/root/root_fixture.h"

namespace zt::commands::root {
namespace {

using testing::RootCommandTest;
using zt::testing::FakeResponse;
using zt::testing::ZtResult;

class RegionsTest : public RootCommandTest {};

// Columns are padded to their widest cell plus three spaces: "us-south" has 8 characters, so
// "Name" is followed by 7. The last column is not padded to a width, its cells just end in three
// spaces.
const char* const kTable =
    "Name       Geolocation     Customer   Deployment   Domain                  CF API Endpoint"
    "                     Type   \n"
    "us-south   United States   Zantrel    Production   us-south.zt.localhost   "
    "https://api.us-south.zt.localhost   public   \n"
    "eu-gb      Europe          Zantrel    Production   eu-gb.zt.localhost      "
    "https://api.eu-gb.zt.localhost      public   \n";

TEST_F(RegionsTest, ListsTheEndpointsRegions) {
  SetEndpoint();
  ZtResult result = Zt({"regions"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, std::string("Listing regions...\n\n") + kTable);
  EXPECT_EQ(platform_.RequestsTo("GET", "/v2/regions").back().host, Host("kvrp"));
}

TEST_F(RegionsTest, WithoutEndpointListsThePublicRegions) {
  ZtResult result = Zt({"regions"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            std::string("No api endpoint set.\nListing public regions...\n\n") + kTable);
  // Compares the whole list of tunnels, so a second connection through the relay would fail too.
  EXPECT_EQ(relay_.Tunnels(), (std::vector<std::string>{"regions.cloud.zantrel.com:443"}));
}

TEST_F(RegionsTest, NoRegionsAndFailures) {
  // Replaces the route the fixture's constructor set; an empty list is a success, not a failure.
  RoutePublicRegions("[]");
  ZtResult empty = Zt({"regions"});
  EXPECT_EQ(empty.exit_code, 0);
  EXPECT_EQ(empty.out,
            "No api endpoint set.\nListing public regions...\n\nNo regions were found.\n\n");

  RoutePublicRegions("{}", 502);
  ZtResult public_failed = Zt({"regions"});
  EXPECT_EQ(public_failed.exit_code, 1);
  // rfind from position 0 gives 0 only when the output starts with this text, which leaves the
  // cause after the colon open.
  EXPECT_EQ(public_failed.out.rfind("No api endpoint set.\nListing public regions...\n\nFAILED\n"
                                    "Could not get public regions: ",
                                    0),
            0u)
      << public_failed.out;

  // Must come after the public cases: once an endpoint is stored, the command no longer asks the
  // public host.
  SetEndpoint();
  // The percent sign in the description has to reach the output unchanged.
  platform_.RouteForHost(Host("kvrp"), "GET", "/v2/regions",
                         FakeResponse{500, R"({"code":7,"description":"50% gone"})"});
  ZtResult failed = Zt({"regions"});
  EXPECT_EQ(failed.exit_code, 1);
  EXPECT_EQ(failed.out,
            "Listing regions...\n\nFAILED\nCould not get regions: Error response from server. "
            "Status code: 500; description: 7 50% gone.\n\n");
}

TEST_F(RegionsTest, AnArgumentIsIncorrectUsage) {
  ZtResult result = Zt({"regions", "x"});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.out,
            "FAILED\nIncorrect Usage.\n\nNAME:\n   regions - List all the regions\n\nUSAGE:\n   zt "
            "regions\n\n");
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

TEST_F(RegionsTest, TheHiddenNetworkNameRunsItsOwnRegionsCommand) {
  ZtResult help = Zt({"network", "regions", "-h"});
  EXPECT_EQ(help.exit_code, 0) << help.err;
  EXPECT_EQ(help.out,
            "NAME:\n   regions - List all the network regions\n\nUSAGE:\n   zt network "
            "regions\n\n");
  ZtResult listing = Zt({"help"});
  EXPECT_EQ(listing.out.find("network regions"), std::string::npos);
  // Shows that the help text was really printed, so the absence checked above means something.
  EXPECT_NE(listing.out.find("List all the regions"), std::string::npos) << listing.out;

  ZtResult run = Zt({"network", "regions"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, std::string("No api endpoint set.\nListing public regions...\n\n") + kTable);
}

}  // namespace
}  // namespace zt::commands::root
