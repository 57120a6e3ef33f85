// "zt sk block snapshot-delete" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/block/snapshot_fixture.h"

namespace zt::testing {
namespace {

// A snapshot that is already gone is reported on the error output but still ends with 0. Other API
// errors, such as the 500 below, end with 2.
TEST_F(SkBlockSnapshotTest, DeleteOfASnapshotNotFoundEndsWithZero) {
  Reply("DELETE Skarneth_Network_Storage/40",
        {{404, R"({"error":"gone","code":"Skarneth_Exception_ObjectNotFound"})"}});
  auto missing = Sk("block", {"snapshot-delete", "40"});
  EXPECT_EQ(missing.exit_code, 0);
  EXPECT_TRUE(missing.err.starts_with("Unable to find snapshot with ID 40.\n")) << missing.err;
  // Replaces the 404 reply, so the same command now meets a snapshot that exists but cannot be
  // deleted.
  Reply("DELETE Skarneth_Network_Storage/40",
        {{500, R"({"error":"locked","code":"Skarneth_Exception_Public"})"}});
  auto failed = Sk("block", {"snapshot-delete", "40"});
  EXPECT_EQ(failed.exit_code, 2);
  EXPECT_TRUE(failed.err.starts_with("Failed to delete snapshot 40.")) << failed.err;
}

}  // namespace
}  // namespace zt::testing
