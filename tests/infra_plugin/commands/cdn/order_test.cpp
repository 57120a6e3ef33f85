// "zt sk cdn order" through the built zt: the three item look-ups, the order sent, and
// what stops it before it is placed.
#include <gtest/gtest.h>

#include "infra_plugin/commands/cdn/cdn_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// Places orders against canned item lists and checks the requests on the wire, then feeds in lists
// that must end the run early. The replies for getItems are used in the order of the look-ups:
// account, bandwidth, storage. A look-up that gives no price ends the run, so the number of calls
// shows how far it got.
TEST_F(CdnOrderTest, OrdersTheAccountBandwidthAndStoragePricesWhole) {
  const std::vector<FakeResponse> items = {
      {200, R"([{"id":1,"prices":[{"id":100,"hourlyRecurringFee":"0"},{"id":101}]}])"},
      // No capacity never matches; a match without a price is passed over; 500.9 cuts to 500.
      {200, R"([{"id":2,"prices":[{"id":200}]},{"id":3,"capacity":"500.4"},)"
            R"({"id":4,"capacity":"500.9","prices":[{"id":400,"item":{"id":4}}]}])"},
      {200, R"([{"id":5,"capacity":0,"prices":[{"id":500}]}])"}};
  Reply("GET Skarneth_Product_Package/0/getItems", items);
  Reply("POST Skarneth_Product_Order/placeOrder", {{200, R"({"orderId":8123})"}, {200, "{}"}});
  // No storage size is given, so 0 is looked for and the item with capacity 0 matches.
  auto ordered = zt_.Run(Args({"order", "-b", "500"}), "y\n");
  EXPECT_EQ(ordered.exit_code, 0) << ordered.err;
  // After the CLI name as it was started.
  EXPECT_NE(ordered.out.find("OK\nThe order 8123 was placed.\nYou may run '"), std::string::npos)
      << ordered.out;
  EXPECT_TRUE(ordered.out.ends_with(" sk cdn list --order 8123' to find this CDN account.\n"))
      << ordered.out;
  auto wire = Wire();
  ASSERT_EQ(wire.size(), 4u);
  EXPECT_EQ(wire[0], account_lookup_);
  EXPECT_EQ(wire[1], items_ + Filter("cdn_bandwidth"));
  EXPECT_EQ(wire[2], items_ + Filter("cdn_storage"));
  // Only the first price of the account item is sent, 100 and not 101, and its fee "0" goes out as
  // the number 0. The nested item of price 400 is passed on as it came.
  EXPECT_EQ(wire[3],
            R"(POST Skarneth_Product_Order/placeOrder.json {"parameters":[{"complexType":)"
            R"("Skarneth_Container_Product_Order_Network_ContentDelivery_Account","packageId":0,)"
            R"("prices":[{"hourlyRecurringFee":0,"id":100},{"id":400,"item":{"id":4}},{"id":500}],)"
            R"("quantity":1},false]})");

  // The first order used up the three lists, so they are set again. The order reply moves on to
  // "{}", which has no order ID, and the message then leaves out the number and the hint.
  Reply("GET Skarneth_Product_Package/0/getItems", items);
  auto without_id = zt_.Run(Args({"order", "-b", "500", "-f"}));
  EXPECT_EQ(without_id.exit_code, 0) << without_id.err;
  EXPECT_EQ(without_id.out, "OK\nThe order was placed.\n");
}

// An empty list and a list without a matching capacity give different messages for bandwidth and
// storage. For the account, an empty list and an item without prices give the same one. The
// bandwidth looked for is 0 when "-b" is not given.
TEST_F(CdnOrderTest, AMissingPackageOrPriceStopsBeforeTheOrder) {
  struct Case {
    std::vector<FakeResponse> items;
    std::vector<std::string> flags;
    std::string err;
    // Look-ups made by the end of the run, counting the one that failed.
    std::size_t calls;
  } cases[] = {
      {{{200, "[]"}}, {}, "Failed to find product package for CDN.", 1},
      {{{200, R"([{"id":1}])"}}, {}, "Failed to find product package for CDN.", 1},
      {{{200, R"([{"prices":[{"id":1}]}])"}, {200, R"([{"capacity":"1000","prices":[{"id":2}]}])"}},
       {},
       "Unable to find price for CDN bandwith 0.",
       2},
      {{{200, R"([{"prices":[{"id":1}]}])"}, {200, "[]"}},
       {"-b", "0"},
       "Failed to find product package for CDN bandwidth.",
       2},
      {{{200, R"([{"prices":[{"id":1}]}])"},
        {200, R"([{"capacity":0,"prices":[{"id":2}]}])"},
        {200, R"([{"capacity":10,"prices":[{"id":3}]}])"}},
       {"-s", "-3"},
       "Unable to find price for CDN storage -3.",
       3},
      {{{200, "<html>maintenance</html>", "text/html"}}, {}, "", 1},
      {{{200, R"({"id":1})"}}, {}, "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    api_.ClearCalls();
    Reply("GET Skarneth_Product_Package/0/getItems", c.items);
    std::vector<std::string> args = {"order", "-f"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    auto result = zt_.Run(Args(args));
    EXPECT_EQ(result.exit_code, 2);
    // The last two cases, a page of HTML and an object where a list is expected, leave err empty,
    // so only the first line is compared for them.
    EXPECT_TRUE(result.err.starts_with("Failed to order CDN account.\n" + c.err)) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(api_.Calls().size(), c.calls);
  }
}

}  // namespace
}  // namespace zt::testing
