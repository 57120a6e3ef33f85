// "zt sk block snapshot-list" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/block/snapshot_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// The order of steps matters here: the list is fetched, then the sort key is checked, then the
// rows are sorted.
TEST_F(SkBlockSnapshotTest, ListSortsAfterTheFetch) {
  // The sizes are strings of different lengths. Compared as text, "10000" would come before "900",
  // so the expected order with 900 first shows that they are compared as numbers.
  Reply(
      "GET Skarneth_Network_Storage/12/getSnapshots",
      R"([{"id":3,"username":"b","snapshotSizeBytes":"10000","snapshotCreationTimestamp":"2026-02-01"},)"
      R"({"id":1,"username":"a","snapshotSizeBytes":"900","notes":"first","snapshotCreationTimestamp":"2026-10-01"}])");
  auto by_size = Sk("block", {"snapshot-list", "12", "--sortby", "size_bytes"});
  ASSERT_EQ(by_size.exit_code, 0) << by_size.err;
  EXPECT_EQ(by_size.out,
            "ID   name   created      size_bytes   notes   \n"
            "1    a      2026-10-01   900          first   \n"
            "3    b      2026-02-01   10000        -   \n");
  // Sorting by date gives the reverse of the order by size, so a key that was ignored in favour of
  // size would show up.
  auto by_created = Sk("block", {"snapshot-list", "12", "--sortby", "created"});
  EXPECT_LT(by_created.out.find("2026-02-01"), by_created.out.find("2026-10-01"));
  // An unknown key is refused only after the list came.
  auto unknown = Sk("block", {"snapshot-list", "12", "--sortby", "Name"});
  EXPECT_EQ(unknown.exit_code, 1);
  EXPECT_EQ(unknown.err, "Incorrect Usage: --sortby Name is not supported.\n");
  // Three commands made three fetches, including the one whose key was refused.
  EXPECT_EQ(api_.Calls().size(), 3u);
  EXPECT_EQ(Wire()[0],
            "GET Skarneth_Network_Storage/12/getSnapshots.json?objectMask=mask[id,username,notes,"
            "snapshotSizeBytes,storageType.keyName,snapshotCreationTimestamp,hourlySchedule,"
            "dailySchedule,weeklySchedule]");
  // Now both the fetch and the key "Name" are bad. The fetch error is the one reported, with exit
  // code 2 instead of 1.
  Reply("GET Skarneth_Network_Storage/12/getSnapshots",
        {{500, R"({"error":"down","code":"Skarneth_Exception_Public"})"}});
  auto failed = Sk("block", {"snapshot-list", "12", "--sortby", "Name"});
  EXPECT_EQ(failed.exit_code, 2);
  EXPECT_TRUE(failed.err.starts_with("Failed to get snapshot list on your account.\n"))
      << failed.err;
}

}  // namespace
}  // namespace zt::testing
