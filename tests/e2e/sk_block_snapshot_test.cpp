// "zt sk block" snapshot commands through the built zt: the checks in their order, what each
// sends, and the exit codes of the object-not-found and failure paths.
#include <gtest/gtest.h>

#include "e2e/sk_storage_fixture.h"

namespace zt::testing {
namespace {

// Runs the block snapshot commands against canned API replies and compares exit codes, messages
// and the exact requests sent. Most tests begin with input that is refused locally, confirm that
// nothing went out, then register replies and follow a valid command to its request. Registering a
// call again changes its answer, which lets one test cover both success and failure. Commands
// differ in when they check: a bad sort key is reported only after the fetch, while the other flag
// checks here come before any request.
class SkBlockSnapshotTest : public StorageEndToEnd {};

TEST_F(SkBlockSnapshotTest, EnableChecksItsFlagsInOrderAndSendsTheDayName) {
  struct Case {
    std::vector<std::string> flags;
    std::string err;  // empty: sent
  };
  // The schedule type is checked first, by presence and then by exact upper case spelling,
  // followed by the retention count and the ranges. The values 60, 24 and 7 are each one above the
  // highest allowed, and -1 is one below the lowest minute.
  const Case cases[] = {
      {{"-c", "5"}, "Incorrect Usage: [-s|--schedule-type] is required, options are: HOURLY, DAILY, WEEKLY.\n"},
      {{}, "Incorrect Usage: [-s|--schedule-type] is required, options are: HOURLY, DAILY, WEEKLY.\n"},
      {{"-s", "weekly", "-c", "5"}, "Incorrect Usage: [-s|--schedule-type] must be HOURLY, DAILY, or WEEKLY.\n"},
      {{"-s", "WEEKLY"}, "Incorrect Usage: [-c|--retention-count] is required.\n"},
      {{"-s", "WEEKLY", "-c", "5", "-m", "60"}, "Incorrect Usage: [-m|--minute] value must be between 0 and 59.\n"},
      {{"-s", "WEEKLY", "-c", "5", "-m=-1"}, "Incorrect Usage: [-m|--minute] value must be between 0 and 59.\n"},
      {{"-s", "WEEKLY", "-c", "5", "-r", "24"}, "Incorrect Usage: [-r|--hour] value must be between 0 and 23.\n"},
      {{"-s", "WEEKLY", "-c", "5", "-d", "7"}, "Incorrect Usage: [-d|--day-of-week] value must be between 0 and 6.\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = {"snapshot-enable", "12"};
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    auto result = Sk("block", words);
    EXPECT_EQ(result.exit_code, 1) << c.err;
    EXPECT_EQ(result.err, c.err);
  }
  // None of the refused rows may have sent a request, so the Wire comparison below starts from an
  // empty history.
  EXPECT_TRUE(api_.Calls().empty());
  Reply("POST Skarneth_Network_Storage/12/enableSnapshots", "true");
  // A retention count of 0 is accepted because the check asks whether the flag was given, not what
  // it holds. Minute, hour and day are left out here to show their defaults.
  auto daily = Sk("block", {"snapshot-enable", "12", "-s", "DAILY", "-c", "0"});
  ASSERT_EQ(daily.exit_code, 0) << daily.err;
  EXPECT_EQ(daily.out, "OK\nDAILY snapshots have been enabled for volume 12.\n");
  // Uses the highest accepted minute, hour and day, the counterpart of the refused values in the
  // table.
  auto weekly = Sk("block", {"snapshot-enable", "12", "-s", "WEEKLY", "-c", "5", "-m", "59",
                             "--hour", "23", "-d", "6"});
  ASSERT_EQ(weekly.exit_code, 0) << weekly.err;
  // The parameters are type, retention count, minute, hour and day name. The day number is turned
  // into a name, 0 into SUNDAY and 6 into SATURDAY, and it is sent for a DAILY schedule as well.
  EXPECT_EQ(Wire(), (std::vector<std::string>{
      R"(POST Skarneth_Network_Storage/12/enableSnapshots.json {"parameters":["DAILY",0,0,0,"SUNDAY"]})",
      R"(POST Skarneth_Network_Storage/12/enableSnapshots.json {"parameters":["WEEKLY",5,59,23,"SATURDAY"]})"}));
}

TEST_F(SkBlockSnapshotTest, DisableNamesTheLongFlagAndSendsTheType) {
  auto missing = Sk("block", {"snapshot-disable", "12"});
  EXPECT_EQ(missing.exit_code, 1);
  // Unlike snapshot-enable, this message names only the long flag, so the two texts cannot be
  // shared as they are.
  EXPECT_EQ(missing.err, "Incorrect Usage: [--schedule-type] is required, options are: HOURLY, DAILY, WEEKLY.\n");
  auto lower = Sk("block", {"snapshot-disable", "12", "-s", "weekly"});
  EXPECT_EQ(lower.err, "Incorrect Usage: [--schedule-type] must be HOURLY, DAILY, or WEEKLY.\n");
  Reply("POST Skarneth_Network_Storage/12/disableSnapshots",
        {{500, R"({"error":"busy","code":"Skarneth_Exception_Public"})"}});
  // HOURLY passes the local checks, so the failure comes from the canned 500 and gives exit code
  // 2.
  auto failed = Sk("block", {"snapshot-disable", "12", "-s", "HOURLY"});
  EXPECT_EQ(failed.exit_code, 2);
  EXPECT_TRUE(failed.err.starts_with("Failed to disable HOURLY snapshot for volume 12.\n")) << failed.err;
  // A single request for three runs: the missing and the lower case type were refused before
  // sending.
  EXPECT_EQ(Wire(), std::vector<std::string>{
      R"(POST Skarneth_Network_Storage/12/disableSnapshots.json {"parameters":["HOURLY"]})"});
}

TEST_F(SkBlockSnapshotTest, ListSortsAfterTheFetch) {
  // The sizes are strings of different length on purpose. Compared as text "10000" would come
  // before "900", so only a numeric sort puts snapshot 1 first.
  Reply("GET Skarneth_Network_Storage/12/getSnapshots",
        R"([{"id":3,"username":"b","snapshotSizeBytes":"10000","snapshotCreationTimestamp":"2026-02-01"},)"
        R"({"id":1,"username":"a","snapshotSizeBytes":"900","notes":"first","snapshotCreationTimestamp":"2026-10-01"}])");
  auto by_size = Sk("block", {"snapshot-list", "12", "--sortby", "size_bytes"});
  ASSERT_EQ(by_size.exit_code, 0) << by_size.err;
  // Snapshot 3 has no notes in the reply, and the empty cell is shown as a dash.
  EXPECT_EQ(by_size.out,
            "ID   name   created      size_bytes   notes   \n"
            "1    a      2026-10-01   900          first   \n"
            "3    b      2026-02-01   10000        -   \n");
  auto by_created = Sk("block", {"snapshot-list", "12", "--sortby", "created"});
  // Creation order is the reverse of size order here, so this fails if the key is ignored in
  // favour of the size.
  EXPECT_LT(by_created.out.find("2026-02-01"), by_created.out.find("2026-10-01"));
  // An unknown key is refused only after the list came.
  auto unknown = Sk("block", {"snapshot-list", "12", "--sortby", "Name"});
  EXPECT_EQ(unknown.exit_code, 1);
  EXPECT_EQ(unknown.err, "Incorrect Usage: --sortby Name is not supported.\n");
  // Three runs made three calls, so the run with the unknown key did fetch the list before it was
  // refused.
  EXPECT_EQ(api_.Calls().size(), 3u);
  EXPECT_EQ(Wire()[0],
            "GET Skarneth_Network_Storage/12/getSnapshots.json?objectMask=mask[id,username,notes,"
            "snapshotSizeBytes,storageType.keyName,snapshotCreationTimestamp,hourlySchedule,"
            "dailySchedule,weeklySchedule]");
  Reply("GET Skarneth_Network_Storage/12/getSnapshots",
        {{500, R"({"error":"down","code":"Skarneth_Exception_Public"})"}});
  // With both a failing fetch and an unknown key, the fetch error is the one reported, with code 2
  // instead of 1.
  auto failed = Sk("block", {"snapshot-list", "12", "--sortby", "Name"});
  EXPECT_EQ(failed.exit_code, 2);
  EXPECT_TRUE(failed.err.starts_with("Failed to get snapshot list on your account.\n")) << failed.err;
}

TEST_F(SkBlockSnapshotTest, CreateDeleteAndRestoreSayTheirLines) {
  Reply("POST Skarneth_Network_Storage/12/createSnapshot", R"({"id":40})");
  Reply("DELETE Skarneth_Network_Storage/40", "true");
  Reply("POST Skarneth_Network_Storage/12/restoreFromSnapshot", "true");
  // The id in the message is taken from the createSnapshot reply, not from the command line.
  EXPECT_EQ(Sk("block", {"snapshot-create", "12"}).out, "OK\nNew snapshot 40 was created.\n");
  EXPECT_EQ(Sk("block", {"snapshot-delete", "40"}).out, "OK\nSnapshot 40 was deleted.\n");
  EXPECT_EQ(Sk("block", {"snapshot-restore", "12", "40"}).out,
            "OK\nBlock volume 12 is being restored using snapshot 40.\n");
  // Without -n the note is sent as an empty string instead of being left out. Deleting addresses
  // the snapshot by its own id, while restoring addresses the volume and passes the snapshot id as
  // a number.
  EXPECT_EQ(Wire(), (std::vector<std::string>{
      R"(POST Skarneth_Network_Storage/12/createSnapshot.json {"parameters":[""]})",
      "DELETE Skarneth_Network_Storage/40.json",
      R"(POST Skarneth_Network_Storage/12/restoreFromSnapshot.json {"parameters":[40]})"}));
  // A new snapshot without an id still succeeds.
  Reply("POST Skarneth_Network_Storage/12/createSnapshot", "{}");
  auto no_id = Sk("block", {"snapshot-create", "12", "-n", "note"});
  EXPECT_EQ(no_id.exit_code, 0);
  // The missing id is printed as a dash, in the same way as an empty cell in the list.
  EXPECT_EQ(no_id.out, "OK\nNew snapshot - was created.\n");
}

// A snapshot that is already gone is reported on the error stream but does not make the command
// fail, so a script can repeat the delete. Another API error still ends with 2.
TEST_F(SkBlockSnapshotTest, DeleteOfASnapshotNotFoundEndsWithZero) {
  Reply("DELETE Skarneth_Network_Storage/40",
        {{404, R"({"error":"gone","code":"Skarneth_Exception_ObjectNotFound"})"}});
  auto missing = Sk("block", {"snapshot-delete", "40"});
  EXPECT_EQ(missing.exit_code, 0);
  EXPECT_TRUE(missing.err.starts_with("Unable to find snapshot with ID 40.\n")) << missing.err;
  // Both the status and the exception code differ from the first reply, so this case stands for
  // failures other than not found.
  Reply("DELETE Skarneth_Network_Storage/40",
        {{500, R"({"error":"locked","code":"Skarneth_Exception_Public"})"}});
  auto failed = Sk("block", {"snapshot-delete", "40"});
  EXPECT_EQ(failed.exit_code, 2);
  EXPECT_TRUE(failed.err.starts_with("Failed to delete snapshot 40.")) << failed.err;
}

TEST_F(SkBlockSnapshotTest, OrderChecksIopsWhenGivenAndSendsTheUpgradeContainer) {
  struct Case {
    std::vector<std::string> flags;
    std::string err;
  };
  // Shared by the rows below and above the range. IOPS of 0 lands here because a given flag is
  // always checked, in contrast to tier 0 further down.
  const std::string range =
      "Incorrect Usage: -i|--iops must be between 100 and 6000, inclusive.\nRun '";
  const Case cases[] = {
      {{}, "Incorrect Usage: [-s|--size] is required.\nRun '"},
      {{"-s", "10", "-t", "3"}, "Incorrect Usage: [-t|--tier] is optional, options are: 0.25,2,4,10.\n"},
      {{"-s", "10", "-i", "0"}, range},
      {{"-s", "10", "-i", "6100"}, range},
      {{"-s", "10", "-i", "150"}, "Incorrect Usage: -i|--iops must be a multiple of 100.\nRun '"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = {"snapshot-order", "12", "-f"};
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    auto result = Sk("block", words);
    EXPECT_EQ(result.exit_code, 1) << c.err;
    // Only as many characters as the expected text has are compared, as some messages go on with a
    // hint. Comparing strings also shows both texts when a row fails.
    EXPECT_EQ(result.err.substr(0, c.err.size()), c.err);
  }
  EXPECT_TRUE(api_.Calls().empty());
  Reply("GET Skarneth_Product_Package/getAllObjects", Package());
  // A volume with the tier level WRITEHEAVY_TIER and no iops field, so the price has to be chosen
  // by tier.
  Reply("GET Skarneth_Network_Storage/12",
        R"({"serviceResource":{"datacenter":{"id":265592}},"billingItem":{"categoryCode":"storage_service_enterprise"},)"
        R"("storageTierLevel":"WRITEHEAVY_TIER","storageType":{"keyName":"ENDURANCE_BLOCK_STORAGE"}})");
  Reply("POST Skarneth_Product_Order/placeOrder", R"({"orderId":9,"placedOrder":{"items":[]}})");
  // Tier 0 counts as not given: the volume's own tier level (300) is used.
  auto ordered = Sk("block", {"snapshot-order", "12", "-s", "10", "-t", "0", "-u", "-f"});
  ASSERT_EQ(ordered.exit_code, 0) << ordered.err;
  // The reply lists no items, so the message ends right after the order line.
  EXPECT_EQ(ordered.out, "OK\nOrder 9 was placed.\n");
  auto wire = Wire();
  // The package is fetched first, then the volume, then the order is placed; the indexes below
  // rely on this.
  ASSERT_EQ(wire.size(), 3u);
  EXPECT_EQ(wire[1],
            "GET Skarneth_Network_Storage/12.json?objectMask=mask[serviceResource.datacenter.id,"
            "billingItem,storageTierLevel,storageType.keyName,iops]");
  // The tier level 300 lies within the restriction of 100 to 1000, which selects price 142 for 10
  // GB. The whole price object is sent, not just its id, and the data center id of the volume
  // becomes a string location.
  EXPECT_NE(wire[2].find(R"({"parameters":[{"complexType":"Skarneth_Container_Product_Order_Network_)"
                         R"(Storage_Enterprise_SnapshotSpace_Upgrade","location":"265592","packageId":759,)"
                         R"("prices":[{"capacityRestrictionMaximum":"1000","capacityRestrictionMinimum":"100",)"
                         R"("capacityRestrictionType":"STORAGE_TIER_LEVEL","categories":[{"categoryCode":)"
                         R"("storage_snapshot_space"}],"id":142}],"quantity":1,"volumeId":12},false]})"),
            std::string::npos)
      << wire[2];
}

// The volume reply is the one from the previous test without serviceResource, so the missing data
// center id is the only difference that can stop the order.
TEST_F(SkBlockSnapshotTest, AVolumeLackingAFieldTheOrderNeedsEndsWithTwoAndNoOrder) {
  Reply("GET Skarneth_Product_Package/getAllObjects", Package());
  Reply("GET Skarneth_Network_Storage/12",
        R"({"billingItem":{"categoryCode":"storage_service_enterprise"},"storageTierLevel":"WRITEHEAVY_TIER",)"
        R"("storageType":{"keyName":"ENDURANCE_BLOCK_STORAGE"}})");
  auto result = Sk("block", {"snapshot-order", "12", "-s", "10", "-f"});
  EXPECT_EQ(result.exit_code, 2);
  // The cause names the full dotted path of the absent field, and the exit code is that of an API
  // failure, not of wrong usage.
  EXPECT_EQ(result.err,
            "Failed to order snapshot space for volume 12.Please verify your options and try "
            "again.\nThe API reply lacks the field serviceResource.datacenter.id.\n");
  // Reading the package and the volume is allowed here; only the order itself must not be sent.
  for (const auto& line : Wire()) EXPECT_EQ(line.find("placeOrder"), std::string::npos) << line;
}

TEST_F(SkBlockSnapshotTest, CancelAsksAboutTheVolumesSnapshotSpace) {
  // Without -f the prompt is shown, and "no" has to stop the command before it looks up the
  // volume.
  auto no = Sk("block", {"snapshot-cancel", "12"}, "no\n");
  EXPECT_EQ(no.exit_code, 0);
  EXPECT_NE(no.out.find("This will cancel the block volume snapshot space: 12 and cannot be undone. "
                        "Continue?"),
            std::string::npos)
      << no.out;
  EXPECT_NE(no.out.find("Aborted."), std::string::npos);
  EXPECT_TRUE(api_.Calls().empty());
  // The snapshot space is a child of the volume's billing item, recognised by its category code.
  // Its id 77 is the one to cancel, which is why the next reply is registered for item 77 and not
  // for volume 12.
  Reply("GET Skarneth_Network_Storage/12",
        R"({"billingItem":{"activeChildren":[{"id":77,"categoryCode":"storage_snapshot_space"}]}})");
  Reply("POST Skarneth_Billing_Item/77/cancelItem", "true");
  auto now = Sk("block", {"snapshot-cancel", "12", "--immediate", "-f"});
  ASSERT_EQ(now.exit_code, 0) << now.err;
  // The wording reflects --immediate, and with -f the question does not appear in the output.
  EXPECT_EQ(now.out, "OK\nBlock volume 12 has been marked for immediate snapshot cancellation.\n");
}

}  // namespace
}  // namespace zt::testing
