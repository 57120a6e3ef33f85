// "zt sk subnet create" through the built zt against the fake infrastructure API: the order with
// its checks, its test and its cost table.
#include <gtest/gtest.h>

#include "infra_plugin/commands/subnet/subnet_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// The checks run in the order count, network, quantity, VLAN. The third row has both a bad
// quantity and a bad VLAN and reports the quantity, and "Public" shows that the network name is
// case-sensitive.
TEST_F(SkSubnetTest, CreateChecksItsArgumentsInOrder) {
  struct Case {
    std::vector<std::string> words;
    std::string error;
  } cases[] = {
      {{"public", "16"}, "Incorrect Usage: This command requires three arguments."},
      {{"Public", "16", "567"}, "Incorrect Usage: NETWORK has to be either public or private."},
      {{"public", "many", "x"}, "Incorrect Usage: QUANTITY has to be a positive integer."},
      {{"private", "16", "x"}, "Incorrect Usage: The VLAN ID has to be a positive integer."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // With -f there is no confirmation to answer, so these runs need no typed input.
    std::vector<std::string> words = {"subnet", "create", "-f"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    auto result = Sk(words);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.err, c.error + "\n");
  }
  // Without -f the command asks first; declining counts as a normal end with exit code 0.
  auto no = Sk({"subnet", "create", "public", "16", "567"}, "n\n");
  EXPECT_EQ(no.exit_code, 0);
  EXPECT_TRUE(no.out.ends_with("Aborted.\n")) << no.out;
  // Covers the declined order too: even the price lookup waits for the confirmation.
  EXPECT_TRUE(api_.Calls().empty());
}

TEST_F(SkSubnetTest, ATestOrderIsVerifiedAndAPlacedOneShowsItsCosts) {
  // The requested size 16 matches this item's capacity, and its price id 1616 is what the order
  // has to carry.
  Reply("GET Skarneth_Product_Package/0/getItems", R"([
      {"itemCategory":{"categoryCode":"sov_sec_ip_addresses_pub"},"capacity":16,"prices":[{"id":1616}]}])");
  Reply("POST Skarneth_Product_Order/verifyOrder", R"({"orderId":0})");
  // The last price has neither fee nor description, so it appears as "-" with 0.00 and adds
  // nothing: 10 + 2.5 + 0 gives the total 12.50.
  Reply("POST Skarneth_Product_Order/placeOrder", R"({"orderId":42,"orderDetails":{"prices":[
      {"recurringFee":10,"item":{"description":"16 Portable Public IP Addresses"}},
      {"recurringFee":2.5,"item":{"description":"Support"}},
      {"item":{}}]}})");
  // A test order runs without -f and without typed input, as it places nothing.
  auto test = Sk({"subnet", "create", "public", "16", "567", "--test"});
  EXPECT_EQ(test.exit_code, 0) << test.err;
  EXPECT_EQ(test.out, "The order is correct.\n");
  auto wire = Wire();
  ASSERT_EQ(wire.size(), 2u);
  // The 16 only selects the price; the order's own quantity is 1, and the VLAN goes in as the
  // number 567.
  EXPECT_EQ(
      wire[1],
      R"(POST Skarneth_Product_Order/verifyOrder.json {"parameters":[{"complexType":)"
      R"("Skarneth_Container_Product_Order_Network_Subnet","packageId":0,"prices":[{"id":1616}],)"
      R"("quantity":1,"endPointVlanId":567}]})");

  auto placed = Sk({"subnet", "create", "public", "16", "567", "-f"});
  EXPECT_EQ(placed.exit_code, 0) << placed.err;
  EXPECT_EQ(placed.out,
            "OK\n"
            "Order 42 was placed.\n"
            "\n"
            "item                              cost   \n"
            "16 Portable Public IP Addresses   10.00   \n"
            "Support                           2.50   \n"
            "-                                 0.00   \n"
            "Total monthly cost                12.50   \n");
  // The wire still holds the test order's calls, so only the last entry is compared.
  EXPECT_TRUE(Wire().back().starts_with("POST Skarneth_Product_Order/placeOrder.json {"))
      << Wire().back();
}

}  // namespace
}  // namespace zt::testing
