// "zt sk block volume-detail" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/block/volume_fixture.h"

namespace zt::testing {
namespace {

// Checks the two-column table built from a single volume record: which rows appear, how values are
// rewritten, and how replicas and the origin volume become tables nested in the value column. The
// first test compares a rich record with the complete output, and the second repeats the command
// with small records to pin the number derived from the tier level.
TEST_F(SkBlockVolumeTest, DetailShowsItsRowsAndNestedTables) {
  // Numbers arrive both bare and quoted (capacityGb 500, snapshotCapacityGb "10") and print alike.
  // The origin has no snapshot name, so that nested row shows "-" instead of being dropped.
  Reply(
      "GET Skarneth_Network_Storage/5",
      R"({"id":5,"username":"vol-a","capacityGb":500,"lunId":"3","storageTierLevel":"LOW_INTENSITY_TIER",)"
      R"("storageType":{"keyName":"ENDURANCE_BLOCK_STORAGE"},"serviceResource":{"datacenter":{"name":"dal09"}},)"
      R"("serviceResourceBackendIpAddress":"10.1.1.1","snapshotCapacityGb":"10",)"
      R"("activeTransactionCount":2,"activeTransactions":[{"transactionStatus":{"friendlyName":"Copying"}},{}],)"
      R"("replicationPartnerCount":1,"replicationStatus":"ok","replicationPartners":[{"id":6,"username":"vol-r",)"
      R"("serviceResourceBackendIpAddress":"10.2.2.2","replicationSchedule":{"type":{"keyname":"DAILY"}}}],)"
      R"("originalVolumeSize":"500","originalVolumeName":"vol-o"})");
  auto result = Sk("block", {"volume-detail", "5"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // No IOPs row (no iops), no Snapshot Used row (no parent volume), one Ongoing row (the
  // other transaction has no status); each nested table keeps its blank header line.
  EXPECT_EQ(result.out,
            "Name                          Value   \n"
            "ID                            5   \n"
            "User name                     vol-a   \n"
            "Type                          endurance_block_storage   \n"
            "Capacity (GB)                 500   \n"
            "LUN Id                        3   \n"
            "Endurance Tier                LOW_INTENSITY_TIER   \n"
            "Endurance Tier Per IOPS       0.25   \n"
            "Datacenter                    dal09   \n"
            "Target IP                     10.1.1.1   \n"
            "Snapshot Size (GB)            10   \n"
            "# of Active Transactions      2   \n"
            "Ongoing Transactions          Copying   \n"
            "Replicant Count               1   \n"
            "Replication Status            ok   \n"
            "Replicant Volumes                                  \n"
            "                              Replicant ID   6      \n"
            "                              Volume Name    vol-r      \n"
            "                              Target IP      10.2.2.2      \n"
            "                              Schedule       DAILY      \n"
            "                                 \n"
            "Duplicate Volume Properties                                  \n"
            "                              Original Volume Name     vol-o      \n"
            "                              Original Volume Size     500      \n"
            "                              Original Snapshot Name   -      \n"
            "                                 \n");
  // One request has to feed the nested tables too, so a field needed by a new row belongs in this
  // mask.
  EXPECT_EQ(Wire().size(), 1u);
  EXPECT_NE(Wire()[0].find("objectMask=mask[id,username,password,capacityGb,snapshotCapacityGb,"),
            std::string::npos);
}

TEST_F(SkBlockVolumeTest, DetailShowsTheTierPerIopsOfEachLevel) {
  struct Case {
    std::string level, shown;
  };
  // A level that is not recognised, such as NEW_TIER, still gets its row, with 0 as the value.
  for (const Case& c : {Case{"LOW_INTENSITY_TIER", "0.25"}, Case{"WRITEHEAVY_TIER", "4"},
                        Case{"10_IOPS_PER_GB", "10"}, Case{"NEW_TIER", "0"}}) {
    // The level is pasted into the JSON as it is, so a case must not hold quotes or backslashes.
    Reply("GET Skarneth_Network_Storage/5", R"({"id":5,"storageTierLevel":")" + c.level + R"("})");
    auto result = Sk("block", {"volume-detail", "5"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    // The spacing depends on the longest label printed. Here that label has 24 characters, which
    // with three spaces makes a column of 27, so this 23-character label is followed by four
    // spaces. A longer label in the output would break the match.
    EXPECT_NE(result.out.find("Endurance Tier Per IOPS    " + c.shown + "   \n"), std::string::npos)
        << c.level << "\n"
        << result.out;
  }
}

}  // namespace
}  // namespace zt::testing
