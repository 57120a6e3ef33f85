// "zt sk ipsec list" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/ipsec/ipsec_fixture.h"

namespace zt::testing {
namespace {

// Runs the built command three times against scripted listings and pins the table, the empty
// answer, the requests and the failure text. The runs depend on their order: the first two use up
// one reply each, and the 500 is scripted just before the third.
TEST_F(SkIpsecTest, ListPrintsEveryContextAndFiltersByOrderOnlyWhenGiven) {
  // Context 8 has nothing but an id, so its other columns print "-". Context 7's createDate is
  // shown in UTC: 03:04:05 at -06:00 becomes 09:04:05Z.
  Reply(kContexts,
        {{200, R"([{"id":7,"name":"a","friendlyName":"f","internalPeerIpAddress":"10.0.0.1",)"
               R"("customerPeerIpAddress":"192.0.2.1","createDate":"2020-01-02T03:04:05-06:00"},)"
               R"({"id":8}])"},
         {200, "[]"}});
  auto listed = zt_.Run({"sk", "ipsec", "list"});
  EXPECT_EQ(listed.exit_code, 0) << listed.err;
  EXPECT_EQ(
      listed.out,
      "ID   Name   FriendlyName   Internal Peer IP Address   Customer Peer IP Address   Created   "
      "\n"
      "7    a      f              10.0.0.1                   192.0.2.1                  "
      "2020-01-02T09:04:05Z   \n"
      "8    -      -              -                          -                          -   \n");
  auto none = zt_.Run({"sk", "ipsec", "list", "--order", "55"});
  EXPECT_EQ(none.out, "No IPSec was found.\n");
  // The wire is compared before the third run, so it holds two requests. Without --order there is
  // no objectFilter at all; with it, 55 is matched through the billing item's order.
  EXPECT_EQ(Wire(),
            (std::vector<std::string>{
                std::string(kContexts) + ".json?objectMask=mask[id,name,friendlyName,"
                                         "internalPeerIpAddress,customerPeerIpAddress,createDate]",
                std::string(kContexts) +
                    ".json?objectMask=mask[id,name,friendlyName,internalPeerIpAddress,"
                    "customerPeerIpAddress,createDate]&objectFilter={\"networkTunnelContexts\":"
                    "{\"billingItem\":{\"orderItem\":{\"order\":{\"id\":{\"operation\":55}}}}}}"}));
  Reply(kContexts, {{500, R"({"error":"down","code":"Skarneth_Exception"})"}});
  auto failed = zt_.Run({"sk", "ipsec", "list"});
  EXPECT_EQ(failed.exit_code, 2);
  EXPECT_EQ(failed.err,
            "Failed to get IPSec on your account.Skarneth_Exception: down (HTTP 500)\n");
}

}  // namespace
}  // namespace zt::testing
