// "zt sk block snapshot-cancel" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/block/snapshot_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// Covers a refused question, an immediate cancellation and a cancellation with --immediate=false,
// in that order.
TEST_F(SkBlockSnapshotTest, CancelAsksAboutTheVolumesSnapshotSpace) {
  auto no = Sk("block", {"snapshot-cancel", "12"}, "no\n");
  EXPECT_EQ(no.exit_code, 0);
  EXPECT_NE(
      no.out.find("This will cancel the block volume snapshot space: 12 and cannot be undone. "
                  "Continue?"),
      std::string::npos)
      << no.out;
  EXPECT_NE(no.out.find("Aborted."), std::string::npos);
  // Checked before any reply is set up: answering "no" ends with exit code 0 and not even the
  // volume is read.
  EXPECT_TRUE(api_.Calls().empty());
  // The item to cancel is the child with the category storage_snapshot_space, not the volume's own
  // billing item. Its id 77 is what appears in the cancelItem path.
  Reply(
      "GET Skarneth_Network_Storage/12",
      R"({"billingItem":{"activeChildren":[{"id":77,"categoryCode":"storage_snapshot_space"}]}})");
  Reply("POST Skarneth_Billing_Item/77/cancelItem", "true");
  auto now = Sk("block", {"snapshot-cancel", "12", "--immediate", "-f"});
  ASSERT_EQ(now.exit_code, 0) << now.err;
  // With -f no question is printed, so the whole output can be compared.
  EXPECT_EQ(now.out, "OK\nBlock volume 12 has been marked for immediate snapshot cancellation.\n");
  // --immediate=false cancels on the anniversary, as no --immediate does.
  auto later = Sk("block", {"snapshot-cancel", "12", "--immediate=false", "-f"});
  ASSERT_EQ(later.exit_code, 0) << later.err;
  EXPECT_EQ(later.out, "OK\nBlock volume 12 has been marked for snapshot cancellation.\n");
  // The first parameter says whether to cancel immediately. The last recorded call is the
  // cancelItem of the command just run.
  EXPECT_NE(api_.Calls().back().request.body.find(R"("parameters":[false,)"), std::string::npos)
      << api_.Calls().back().request.body;
}

}  // namespace
}  // namespace zt::testing
