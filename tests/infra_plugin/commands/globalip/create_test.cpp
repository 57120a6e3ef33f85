// "zt sk globalip create" through the built zt against the fake infrastructure API: the order
// and its test.
#include <gtest/gtest.h>

#include "infra_plugin/commands/globalip/globalip_fixture.h"

namespace zt::testing {
namespace {

// Covers the three ways through create: --test verifies the order without a question, a plain run
// asks and can be declined, and -f places the order at once. The price ids come from the fixture's
// items, 6 for IPv6 and 4 for the default IPv4.
TEST_F(SkGlobalIPTest, CreateAsksUnlessTestedOrForcedAndSumsTheFees) {
  Reply("POST Skarneth_Product_Order/verifyOrder", "{}");
  // The three prices test the gaps: a missing description becomes "-" and a missing fee 0.00, so
  // the total is 1.50 + 2.00 + 0.00 = 3.50.
  Reply("POST Skarneth_Product_Order/placeOrder", R"({"orderId":9,"orderDetails":{"prices":[
      {"recurringFee":1.5,"item":{"description":"Global IPv6"}},{"recurringFee":2,"item":{}},{}]}})");
  auto test = Sk({"globalip", "create", "--test", "--v6"});
  EXPECT_EQ(test.exit_code, 0) << test.err;
  EXPECT_EQ(test.out, "OK\nThe order is correct.\n");
  EXPECT_EQ(
      Wire()[1],
      R"(POST Skarneth_Product_Order/verifyOrder.json {"parameters":[{"complexType":)"
      R"("Skarneth_Container_Product_Order_Network_Subnet","packageId":0,"prices":[{"id":6}],)"
      R"("quantity":1}]})");
  auto no = Sk({"globalip", "create"}, "n\n");
  EXPECT_EQ(no.exit_code, 0);
  EXPECT_TRUE(no.out.starts_with("This action will incur charges on your account. Continue?"));
  EXPECT_TRUE(no.out.ends_with("Aborted.\n"));
  // Still the two requests of the test run: declining sends nothing.
  EXPECT_EQ(Wire().size(), 2u);
  auto placed = Sk({"globalip", "create", "-f"});
  EXPECT_EQ(placed.exit_code, 0) << placed.err;
  EXPECT_EQ(placed.out,
            "OK\n"
            "Order 9 was placed.\n"
            "\n"
            "item                 cost   \n"
            "Global IPv6          1.50   \n"
            "-                    2.00   \n"
            "-                    0.00   \n"
            "Total monthly cost   3.50   \n");
  EXPECT_NE(Wire().back().find(R"("prices":[{"id":4}])"), std::string::npos);
}

}  // namespace
}  // namespace zt::testing
