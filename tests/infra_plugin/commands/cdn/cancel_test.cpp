// "zt sk cdn cancel" through the built zt: the look-up of the billing item, its cancel, and
// the question.
#include <gtest/gtest.h>

#include "infra_plugin/commands/cdn/cdn_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// Cancels a CDN account in two steps: the account is read for the id of its billing item, and the
// cancel is posted to that item, here 44 for account 5. The three runs cover success, an account
// without a billing item, and a declined question.
TEST_F(SkCdnTest, CancelGoesThroughTheBillingItem) {
  const std::string lookup =
      std::string("GET ") + kAccount + "/5.json?objectMask=mask[id,billingItem.id]";
  Reply(std::string("GET ") + kAccount + "/5", {{200, R"({"id":5,"billingItem":{"id":44}})"}});
  Reply("POST Skarneth_Billing_Item/44/cancelItem", {{200, "true"}});
  auto cancelled = zt_.Run(Args({"cancel", "5", "-f"}));
  EXPECT_EQ(cancelled.exit_code, 0) << cancelled.err;
  EXPECT_EQ(cancelled.out, "OK\nCDN account 5 is cancelled.\n");
  EXPECT_EQ(
      Wire(),
      (std::vector<std::string>{
          lookup,
          R"(POST Skarneth_Billing_Item/44/cancelItem.json {"parameters":[true,true,"",""]})"}));

  api_.ClearCalls();
  Reply(std::string("GET ") + kAccount + "/5", {{200, R"({"id":5,"billingItem":{}})"}});
  auto no_item = zt_.Run(Args({"cancel", "5"}), "yes\n");
  EXPECT_EQ(no_item.exit_code, 2);
  EXPECT_EQ(no_item.err, "Failed to cancel CDN account 5.\nNo billing item is found to cancel.\n");
  // With no billing item id the command stops after the look-up, although the question was
  // answered with yes.
  EXPECT_EQ(Wire(), std::vector<std::string>{lookup});

  api_.ClearCalls();
  auto aborted = zt_.Run(Args({"cancel", "5"}), "n\n");
  EXPECT_EQ(aborted.exit_code, 0);
  EXPECT_TRUE(
      aborted.out.starts_with("This will cancel CDN account: 5 and cannot be undone. Continue?"))
      << aborted.out;
  EXPECT_TRUE(aborted.out.ends_with("Aborted.\n")) << aborted.out;
  // The question comes before the look-up, so declining sends nothing.
  EXPECT_TRUE(api_.Calls().empty());
}

}  // namespace
}  // namespace zt::testing
