// "zt sk ipsec order" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/ipsec/ipsec_fixture.h"

namespace zt::testing {
namespace {

// Orders a tunnel through three calls that feed one another: the tunnel items give a price, the
// data centers give a location id, and the order is placed with both. The tests pin the request
// bodies, the text built from the receipt, and the early stop when no price is found. Replies are
// scripted per call, so the second getItems answer belongs to the second run.
TEST_F(SkIpsecTest, OrderBuysTheFirstPriceOfTheFirstTunnelItemInTheDataCenter) {
  // Three prices are on offer in the first reply, and 501 is taken because it comes first in the
  // first item. The second reply has an item with an empty price list for the refusal below.
  Reply("GET Skarneth_Product_Package/0/getItems",
        {{200, R"([{"prices":[{"id":501},{"id":502}]},{"prices":[{"id":601}]}])"},
         {200, R"([{"prices":[]}])"}});
  Reply("GET Skarneth_Location_Datacenter/getDatacenters",
        {{200, R"([{"id":1441195,"name":"dal09"}])"}});
  Reply("POST Skarneth_Product_Order/placeOrder", {{200, R"({"orderId":8080})"}});
  auto ordered = zt_.Run({"sk", "ipsec", "order", "-d", "dal09"});
  EXPECT_EQ(ordered.exit_code, 0) << ordered.err;
  EXPECT_EQ(ordered.out,
            "OK\nOrder 8080 was placed.\nYou may run 'zt"
            " sk ipsec list --order 8080' to find this IPSec VPN after it is ready.\n");
  std::vector<std::string> wire = Wire();
  // A fatal check, because wire[0] and wire[2] are indexed next.
  ASSERT_EQ(wire.size(), 3u);
  EXPECT_EQ(
      wire[0],
      R"(GET Skarneth_Product_Package/0/getItems.json?objectFilter={"items":{"itemCategory":{"categoryCode":{"operation":"network_tunnel"}}}})");
  EXPECT_EQ(
      wire[2],
      R"(POST Skarneth_Product_Order/placeOrder.json {"parameters":[{"complexType":"Skarneth_Container_Product_Order_Network_Tunnel_Ipsec",)"
      R"("location":"1441195","packageId":0,"prices":[{"id":501}],"quantity":1},false]})");

  // An item without a price is refused before the data center is looked up.
  api_.ClearCalls();
  auto priceless = zt_.Run({"sk", "ipsec", "order", "-d", "dal09"});
  EXPECT_EQ(priceless.exit_code, 2);
  EXPECT_EQ(priceless.err,
            "Failed to order IPSec.Please try again later.\n"
            "The first item of the IPSEC package has no price.\n");
  // The single call is getItems, so neither the data center look-up nor the order went out.
  EXPECT_EQ(Wire().size(), 1u);
}

// An empty receipt still counts as a placed order: the exit code stays 0, and "-" stands for the
// id in both the message and the suggested list command.
TEST_F(SkIpsecTest, OrderPrintsADashForAReceiptWithoutAnId) {
  Reply("GET Skarneth_Product_Package/0/getItems", {{200, R"([{"prices":[{"id":501}]}])"}});
  Reply("GET Skarneth_Location_Datacenter/getDatacenters",
        {{200, R"([{"id":1441195,"name":"dal09"}])"}});
  Reply("POST Skarneth_Product_Order/placeOrder", {{200, R"({})"}});
  auto ordered = zt_.Run({"sk", "ipsec", "order", "-d", "dal09"});
  EXPECT_EQ(ordered.exit_code, 0) << ordered.err;
  EXPECT_EQ(ordered.out,
            "OK\nOrder - was placed.\nYou may run 'zt sk ipsec list --order -' to find this IPSec "
            "VPN after it is ready.\n");
}

}  // namespace
}  // namespace zt::testing
