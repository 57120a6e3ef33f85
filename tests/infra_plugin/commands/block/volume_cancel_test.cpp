// "zt sk block volume-cancel" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/block/volume_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// Takes volume 12 through a refusal, a confirmed cancellation, an immediate one and one with
// --immediate=false, and compares the requests of all four at the end.
TEST_F(SkBlockVolumeTest, CancelAsksThenCancelsTheBillingItem) {
  Reply("GET Skarneth_Network_Storage/12", R"({"id":12,"billingItem":{"id":99}})");
  Reply("POST Skarneth_Billing_Item/99/cancelItem", "true");
  // "+12" reads as 12; no answers "Aborted." and sends nothing.
  auto no = Sk("block", {"volume-cancel", "+12"}, "n\n");
  EXPECT_EQ(no.exit_code, 0);
  EXPECT_NE(no.out.find("Aborted."), std::string::npos) << no.out;
  EXPECT_TRUE(api_.Calls().empty());
  // The question is part of the output when -f is absent, so the success line is searched for and
  // not compared with the whole output.
  auto yes = Sk("block", {"volume-cancel", "+12", "--reason", "old"}, "y\n");
  ASSERT_EQ(yes.exit_code, 0) << yes.err;
  EXPECT_NE(yes.out.find("OK\nBlock volume 12 has been marked for cancellation.\n"),
            std::string::npos)
      << yes.out;
  auto now = Sk("block", {"volume-cancel", "12", "--immediate", "-f"});
  ASSERT_EQ(now.exit_code, 0) << now.err;
  EXPECT_EQ(now.out, "OK\nBlock volume 12 has been marked for immediate cancellation.\n");
  // --immediate=false cancels on the anniversary, as no --immediate does.
  auto later = Sk("block", {"volume-cancel", "12", "--immediate=false", "-f"});
  ASSERT_EQ(later.exit_code, 0) << later.err;
  // Each cancellation first reads the volume to learn its billing item id, 99. In the cancelItem
  // parameters the first value is the immediate flag and the third is the reason, empty when
  // --reason is absent. The refused command adds no entry.
  EXPECT_EQ(
      Wire(),
      (std::vector<std::string>{
          "GET Skarneth_Network_Storage/12.json?objectMask=mask[id,billingItem.id]",
          R"(POST Skarneth_Billing_Item/99/cancelItem.json {"parameters":[false,true,"old",""]})",
          "GET Skarneth_Network_Storage/12.json?objectMask=mask[id,billingItem.id]",
          R"(POST Skarneth_Billing_Item/99/cancelItem.json {"parameters":[true,true,"",""]})",
          "GET Skarneth_Network_Storage/12.json?objectMask=mask[id,billingItem.id]",
          R"(POST Skarneth_Billing_Item/99/cancelItem.json {"parameters":[false,true,"",""]})"}));
}

// Three ways not to cancel, told apart by exit code: 0 when the volume is already gone, 2 when it
// has no billing item, 1 when the question gets no answer.
TEST_F(SkBlockVolumeTest, CancelEndsWithZeroForAVolumeNotFoundAndOneAtTheEndOfInput) {
  Reply(
      "GET Skarneth_Network_Storage/12",
      {{404,
        R"({"error":"Unable to find object with id of '12'.","code":"Skarneth_Exception_ObjectNotFound"})"}});
  auto missing = Sk("block", {"volume-cancel", "12", "-f"});
  EXPECT_EQ(missing.exit_code, 0);
  EXPECT_TRUE(missing.err.starts_with("Unable to find volume with ID 12.\n")) << missing.err;
  // The API's own error code is still shown after the friendly line, even though the exit code is
  // 0.
  EXPECT_NE(missing.err.find("Skarneth_Exception_ObjectNotFound"), std::string::npos)
      << missing.err;
  // The volume exists now but has no billingItem, so there is nothing to pass to cancelItem.
  Reply("GET Skarneth_Network_Storage/12", R"({"id":12})");
  auto no_item = Sk("block", {"volume-cancel", "12", "-f"});
  EXPECT_EQ(no_item.exit_code, 2);
  EXPECT_EQ(no_item.err,
            "Failed to cancel block volume: 12.\nNo billing item is found to cancel.\n");
  // Drops the look-ups of the two commands above, so that the check for no calls covers only the
  // last command.
  api_.ClearCalls();
  // The input ends before an answer comes. Unlike a typed "n", which ends with 0, this is an error
  // with exit code 1 and a message, and nothing is sent.
  auto closed = Sk("block", {"volume-cancel", "12"}, "");
  EXPECT_EQ(closed.exit_code, 1);
  EXPECT_FALSE(closed.err.empty());
  EXPECT_TRUE(api_.Calls().empty());
}

}  // namespace
}  // namespace zt::testing
