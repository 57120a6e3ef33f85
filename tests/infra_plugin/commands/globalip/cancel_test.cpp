// "zt sk globalip cancel" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/globalip/globalip_fixture.h"

namespace zt::testing {
namespace {

// Tells apart three outcomes of cancel: an address that no longer exists is reported but ends with
// 0, a denied lookup ends with 2, and a found address is cancelled through its billing item. The
// last takes two requests, as address 7 leads to billing item 70.
TEST_F(SkGlobalIPTest, CancelOfAnAddressThatIsGoneEndsWithZero) {
  Reply("GET Skarneth_Network_Subnet_IpAddress_Global/5", {{404, kNotFound}});
  Reply("GET Skarneth_Network_Subnet_IpAddress_Global/6", {{403, kDenied}});
  Reply("GET Skarneth_Network_Subnet_IpAddress_Global/7", R"({"id":7,"billingItem":{"id":70}})");
  Reply("GET Skarneth_Billing_Item/70/cancelService", "true");
  auto gone = Sk({"globalip", "cancel", "5", "-f"});
  EXPECT_EQ(gone.exit_code, 0);
  EXPECT_TRUE(gone.err.starts_with(
      "Unable to find global IP with ID: 5.\nSkarneth_Exception_ObjectNotFound"))
      << gone.err;
  auto denied = Sk({"globalip", "cancel", "6", "-f"});
  EXPECT_EQ(denied.exit_code, 2);
  EXPECT_TRUE(denied.err.starts_with("Failed to cancel global IP: 6.\n")) << denied.err;
  // Without -f the command asks first; this run declines and the next accepts.
  auto no = Sk({"globalip", "cancel", "7"}, "n\n");
  EXPECT_TRUE(
      no.out.starts_with("This will cancel the IP address: 7 and cannot be undone. Continue?"));
  auto cancelled = Sk({"globalip", "cancel", "7"}, "y\n");
  EXPECT_EQ(cancelled.exit_code, 0) << cancelled.err;
  EXPECT_TRUE(cancelled.out.ends_with("OK\nIP address 7 was cancelled.\n")) << cancelled.out;
  // The last request has to be the cancellation.
  EXPECT_EQ(Wire().back(), "GET Skarneth_Billing_Item/70/cancelService.json");
}

}  // namespace
}  // namespace zt::testing
