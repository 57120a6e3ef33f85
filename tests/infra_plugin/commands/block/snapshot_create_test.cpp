// "zt sk block snapshot-create" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/block/snapshot_fixture.h"

namespace zt::testing {
namespace {

// Runs the three commands in a row and then compares the whole list of requests, so an extra or
// reordered call would fail the test.
TEST_F(SkBlockSnapshotTest, CreateDeleteAndRestoreSayTheirLines) {
  Reply("POST Skarneth_Network_Storage/12/createSnapshot", R"({"id":40})");
  Reply("DELETE Skarneth_Network_Storage/40", "true");
  Reply("POST Skarneth_Network_Storage/12/restoreFromSnapshot", "true");
  EXPECT_EQ(Sk("block", {"snapshot-create", "12"}).out, "OK\nNew snapshot 40 was created.\n");
  EXPECT_EQ(Sk("block", {"snapshot-delete", "40"}).out, "OK\nSnapshot 40 was deleted.\n");
  EXPECT_EQ(Sk("block", {"snapshot-restore", "12", "40"}).out,
            "OK\nBlock volume 12 is being restored using snapshot 40.\n");
  // Without -n the note is sent as an empty string and not left out. A snapshot is deleted under
  // its own storage id, 40, while a restore goes to volume 12 with 40 as a numeric parameter.
  EXPECT_EQ(
      Wire(),
      (std::vector<std::string>{
          R"(POST Skarneth_Network_Storage/12/createSnapshot.json {"parameters":[""]})",
          "DELETE Skarneth_Network_Storage/40.json",
          R"(POST Skarneth_Network_Storage/12/restoreFromSnapshot.json {"parameters":[40]})"}));
  // A new snapshot without an id still succeeds.
  Reply("POST Skarneth_Network_Storage/12/createSnapshot", "{}");
  // The new reply replaces the earlier one, and the missing id is printed as "-".
  auto no_id = Sk("block", {"snapshot-create", "12", "-n", "note"});
  EXPECT_EQ(no_id.exit_code, 0);
  EXPECT_EQ(no_id.out, "OK\nNew snapshot - was created.\n");
}

}  // namespace
}  // namespace zt::testing
