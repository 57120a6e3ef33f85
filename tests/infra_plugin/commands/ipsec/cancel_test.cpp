// "zt sk ipsec cancel" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/ipsec/ipsec_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// Cancels context 7 three times: refused at the question, confirmed with -f, and without a billing
// item to cancel. The command reads the context to find its billing item and then posts to that
// item, so both replies must be in place before the second run.
TEST_F(SkIpsecTest, CancelAsksThenCancelsTheBillingItemOnItsAnniversary) {
  auto no = zt_.Run({"sk", "ipsec", "cancel", "7"}, "n\n");
  EXPECT_EQ(no.exit_code, 0) << no.err;
  EXPECT_NE(no.out.find("Aborted."), std::string::npos) << no.out;
  EXPECT_TRUE(api_.Calls().empty());

  // The fragment starts with a comma because it continues the JSON object of the context.
  ContextSeven(R"(,"billingItem":{"id":99})");
  Reply("POST Skarneth_Billing_Item/99/cancelItem", {{200, "true"}});
  auto yes = zt_.Run({"sk", "ipsec", "cancel", "7", "-f"});
  EXPECT_EQ(yes.exit_code, 0) << yes.err;
  EXPECT_EQ(yes.out, "OK\nIPSec 7 is cancelled.\n");
  // The cancellation must be the last call, after the look-up. Its first parameter is false
  // because --immediate was not given.
  EXPECT_EQ(Wire().back(),
            R"(POST Skarneth_Billing_Item/99/cancelItem.json {"parameters":[false,true,"",""]})");

  // Registers the context again without a billing item, so -f gets past the question but the
  // command then ends with 2.
  ContextSeven();
  auto none = zt_.Run({"sk", "ipsec", "cancel", "7", "-f", "--immediate"});
  EXPECT_EQ(none.exit_code, 2);
  EXPECT_EQ(none.err, "Failed to cancel IPSec 7.\nNo billing item is found to cancel.\n");
}

}  // namespace
}  // namespace zt::testing
