// "zt sk loadbal cancel" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/loadbal/loadbal_fixture.h"

namespace zt::testing {
namespace {

// Cancels a balancer in two steps, reading its billing item and then cancelling item 77. The
// second run gets an empty billing item and must stop there with exit code 2.
TEST_F(SkLoadbalTest, CancelGoesThroughTheBillingItemAndNeedsOne) {
  Reply(std::string("GET ") + kBalancer + "/getBillingItem", {{200, R"({"id":77})"}, {200, "{}"}});
  Reply("GET Skarneth_Billing_Item/77/cancelService", {{200, "true"}});
  auto cancelled = zt_.Run({"sk", "loadbal", "cancel", "17", "-f"});
  EXPECT_EQ(cancelled.exit_code, 0) << cancelled.err;
  EXPECT_EQ(cancelled.out, "OK\nLoad balancer 17 is cancelled.\n");
  auto none = zt_.Run({"sk", "loadbal", "cancel", "17", "-f"});
  EXPECT_EQ(none.exit_code, 2);
  EXPECT_EQ(none.err,
            "Failed to cancel load balancer 17.\n"
            "No billing item is found with load balancer with ID: 17\n");
  // Two calls from the first run and one from the second, so no cancellation was sent without an
  // item.
  EXPECT_EQ(Wire().size(), 3u);
}

}  // namespace
}  // namespace zt::testing
