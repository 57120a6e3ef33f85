// "zt sk block snapshot-disable" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/block/snapshot_fixture.h"

namespace zt::testing {
namespace {

// Covers a missing type, a type in the wrong case and an API failure, which end with 1, 1 and 2.
// The first two have different messages.
TEST_F(SkBlockSnapshotTest, DisableNamesTheLongFlagAndSendsTheType) {
  auto missing = Sk("block", {"snapshot-disable", "12"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(
      missing.err,
      "Incorrect Usage: [--schedule-type] is required, options are: HOURLY, DAILY, WEEKLY.\n");
  // The type is matched by exact case, so "weekly" is refused and not converted.
  auto lower = Sk("block", {"snapshot-disable", "12", "-s", "weekly"});
  EXPECT_EQ(lower.err, "Incorrect Usage: [--schedule-type] must be HOURLY, DAILY, or WEEKLY.\n");
  Reply("POST Skarneth_Network_Storage/12/disableSnapshots",
        {{500, R"({"error":"busy","code":"Skarneth_Exception_Public"})"}});
  auto failed = Sk("block", {"snapshot-disable", "12", "-s", "HOURLY"});
  EXPECT_EQ(failed.exit_code, 2);
  EXPECT_TRUE(failed.err.starts_with("Failed to disable HOURLY snapshot for volume 12.\n"))
      << failed.err;
  // Just one request is on the wire, the one that failed. Neither usage error sent anything, and
  // the type goes out as typed.
  EXPECT_EQ(
      Wire(),
      std::vector<std::string>{
          R"(POST Skarneth_Network_Storage/12/disableSnapshots.json {"parameters":["HOURLY"]})"});
}

}  // namespace
}  // namespace zt::testing
