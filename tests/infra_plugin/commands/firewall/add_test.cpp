// "sk firewall add" run in-process from its definition against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/firewall/firewall_fixture.h"

namespace zt::testing {
namespace {

// Orders a firewall for a virtual server, first declined and then forced, and finally tries a
// hardware server for which no package can be found. The guest's port speed of 100 leads to the
// item described as 100Mbps, whose price id 77 ends up in the order.
TEST_F(FirewallActionsTest, AddShowsTheProductAndOrdersOnlyWhenConfirmed) {
  replies_["GET Skarneth_Virtual_Guest/9.json"] = {
      200, R"({"primaryNetworkComponent":{"maxSpeed":100}})"};
  replies_["GET Skarneth_Product_Package/0/getItems.json"] = {
      200,
      R"([{"description":"100Mbps Hardware Firewall","prices":[{"id":77,"recurringFee":"9.5"}]}])"};
  replies_["POST Skarneth_Product_Order/placeOrder.json"] = {200, R"({"orderId":555})"};
  // The product and the price, 9.5 shown as $9.50, come before the question, so declining still
  // prints them.
  Outcome declined = Run({"add", "9", "--type", "vs"}, "n\n");
  EXPECT_EQ(declined.exit_code, 0) << declined.message;
  EXPECT_TRUE(
      declined.out.starts_with("Product: 100Mbps Hardware Firewall\nPrice: $9.50 monthly\n"))
      << declined.out;
  EXPECT_TRUE(declined.out.ends_with("Aborted.\n"));
  // With -f no answer is supplied, because nothing is asked.
  Outcome ordered = Run({"add", "9", "--type", "vs", "-f"});
  EXPECT_TRUE(ordered.out.ends_with("OK\nOrder 555 was placed to create a firewall.\n"))
      << ordered.message;
  EXPECT_EQ(
      calls_.back(),
      R"(POST Skarneth_Product_Order/placeOrder.json {"parameters":[{"complexType":)"
      R"("Skarneth_Container_Product_Order_Network_Protection_Firewall","packageId":0,"prices":[{"id":77}],)"
      R"("quantity":1,"virtualGuests":[{"id":9}]},false]})");
  // Cleared so that the final check proves the server case sent no request at all.
  calls_.clear();
  Outcome server = Run({"add", "9", "--type", "server"});
  EXPECT_EQ(server.exit_code, 2);
  EXPECT_EQ(server.message, "Failed to find package for firewall.");
  EXPECT_TRUE(calls_.empty());
}

}  // namespace
}  // namespace zt::testing
