// "zt sk block" volume commands through the built zt against the fake infrastructure API:
// the requests they send, their tables and messages, and the exit codes of their failures.
#include <gtest/gtest.h>

#include "e2e/sk_storage_fixture.h"

namespace zt::testing {
namespace {

// This suite adds nothing to StorageEndToEnd. Each test scripts the fake API with Reply, keyed by
// method and path, then runs one command through Sk and compares exit code, output and error text.
// Wire() and api_.Calls() then show what was sent, which is how the tests prove both the exact
// requests and that a refused command sent none.
class SkBlockVolumeTest : public StorageEndToEnd {};

// One volume with every nested record, one whose nested records lack their fields, one
// without them.
constexpr const char* kVolumes =
    R"([{"id":3,"username":"vol-b","lunId":"10","capacityGb":20,"bytesUsed":"900",)"
    R"("serviceResource":{"datacenter":{"name":"dal09"}},"serviceResourceBackendIpAddress":"10.0.0.3",)"
    R"("storageType":{"keyName":"ENDURANCE_BLOCK_STORAGE"},"activeTransactionCount":0,)"
    R"("billingItem":{"orderItem":{"order":{"id":7,"userRecord":{"username":"ana"}}}}},)"
    R"({"id":1,"username":"vol-a","capacityGb":100,"bytesUsed":"10000",)"
    R"("serviceResource":{"datacenter":{}},"storageType":{},)"
    R"("billingItem":{"orderItem":{"order":{"userRecord":{}}}}},)"
    R"({"id":2,"bytesUsed":"50","serviceResource":{"name":"x"}}])";

// The volumes arrive as 3, 1, 2 and must leave as 2, 3, 1. The sizes are strings in the reply but
// are ordered as numbers, 50, 900, 10000; ordered as text, "10000" would come first. Naming
// created_by adds a tenth column to the usual nine, while naming id, which is already there, does
// not repeat it.
TEST_F(SkBlockVolumeTest, ListShowsTheNineColumnsSortedWithEmptyAndAbsentCells) {
  Reply("GET Skarneth_Account/getIscsiNetworkStorage", kVolumes);
  auto result = Sk("block", {"volume-list", "--sortby", "bytes_used", "--columns", "created_by",
                             "--columns", "id"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // A blank cell and a dash mean different things. Volume 2 has a serviceResource without a
  // datacenter, so that cell is blank; volume 1 has an empty datacenter record, so only the name
  // is missing and the cell shows "-". The same holds for storage_type and created_by. A missing
  // plain field such as username or capacityGb shows "-".
  EXPECT_EQ(result.out,
            "id   username   datacenter   storage_type              capacity_gb   bytes_used   "
            "ip_addr    lunId   active_transactions   created_by   \n"
            "2    -                                                 -             50           "
            "-          -       -                        \n"
            "3    vol-b      dal09        endurance_block_storage   20            900          "
            "10.0.0.3   10      0                     ana   \n"
            "1    vol-a      -            -                         100           10000        "
            "-          -       -                     -   \n");
  // The storage type condition is sent although no filter flag was given, so other kinds of
  // storage stay out of the list. The sort key appears nowhere in the request, because sorting
  // happens on the reply.
  EXPECT_EQ(Wire(), std::vector<std::string>{
      "GET Skarneth_Account/getIscsiNetworkStorage.json?objectMask=mask[id,username,lunId,"
      "capacityGb,bytesUsed,serviceResource.datacenter.name,serviceResourceBackendIpAddress,"
      "storageType.keyName,activeTransactionCount,billingItem.orderItem.order[id,userRecord."
      "username]]&objectFilter="
      R"({"iscsiNetworkStorage":{"storageType":{"keyName":{"operation":"*= BLOCK_STORAGE"}}}})"});
}

TEST_F(SkBlockVolumeTest, ListRefusesUnknownKeysBeforeAnyRequest) {
  struct Case {
    std::vector<std::string> words;
    std::string err;
  };
  // Keys are compared with their case, so "ID" is refused although "id" is a column. When both
  // flags are wrong, as in the second case, the message names --sortby, which pins the order of
  // the two checks.
  const Case cases[] = {
      {{"--sortby", "ID"}, "Incorrect Usage: --sortby 'ID' is not supported.\n"},
      {{"--sortby", "size", "--columns", "size"}, "Incorrect Usage: --sortby 'size' is not supported.\n"},
      // A comma does not split a value: it is one key.
      {{"--columns", "id,username"}, "Incorrect Usage: --columns 'id,username' is not supported.\n"},
      {{"--columns", "mount_addr"}, "Incorrect Usage: --columns 'mount_addr' is not supported.\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = {"volume-list"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    auto result = Sk("block", words);
    EXPECT_EQ(result.exit_code, 1) << c.err;
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.out, "");
  }
  // The recorded calls are not cleared inside the loop, so this one check covers every case above.
  EXPECT_TRUE(api_.Calls().empty());
}

// The first half checks how flags become a filter, the second how an API failure is reported. An
// account without volumes is a success: it prints the header and ends with 0.
TEST_F(SkBlockVolumeTest, ListSendsItsFiltersAndReportsAFailureWithTwo) {
  Reply("GET Skarneth_Account/getIscsiNetworkStorage", "[]");
  auto empty = Sk("block", {"volume-list", "-d", "dal09", "-u", "vol-a", "-t", "performance",
                            "-o", "42"});
  ASSERT_EQ(empty.exit_code, 0) << empty.err;
  EXPECT_EQ(empty.out.find('\n'), empty.out.size() - 1) << "only the header line";
  ASSERT_EQ(api_.Calls().size(), 1u);
  // Giving -t replaces the default wildcard condition: "performance" becomes
  // PERFORMANCE_BLOCK_STORAGE. The order ID travels as the number 42, not as text. The keys stand
  // in alphabetical order at each level, whatever the order of the flags, so the whole string can
  // be compared.
  EXPECT_EQ(api_.Calls()[0].request.Query("objectFilter"),
            R"({"iscsiNetworkStorage":{"billingItem":{"orderItem":{"order":{"id":{"operation":42}}}},)"
            R"("serviceResource":{"datacenter":{"name":{"operation":"dal09"}}},)"
            R"("storageType":{"keyName":{"operation":"PERFORMANCE_BLOCK_STORAGE"}},)"
            R"("username":{"operation":"vol-a"}}})");
  // A second Reply for the same path takes over from the empty list above, so the next run meets
  // the failure.
  Reply("GET Skarneth_Account/getIscsiNetworkStorage",
        {{500, R"({"error":"Internal Error","code":"Skarneth_Exception_Public"})"}});
  auto failed = Sk("block", {"volume-list"});
  // An error from the API ends with 2, while wrong usage ends with 1. The command's own sentence
  // comes first on the error stream and the API's text follows it.
  EXPECT_EQ(failed.exit_code, 2);
  EXPECT_TRUE(failed.err.starts_with("Failed to list volumes on your account.\n")) << failed.err;
  EXPECT_NE(failed.err.find("Internal Error"), std::string::npos) << failed.err;
  EXPECT_EQ(failed.err.find("FAILED"), std::string::npos);
}

// Byte order puts capitals before small letters, so "Tok02" precedes "ams01". Of the seven
// volumes, the two without a data center name are left out of the counts: 1 + 1 + 3 = 5.
TEST_F(SkBlockVolumeTest, CountsVolumesPerDataCenterInByteOrder) {
  Reply("GET Skarneth_Account/getIscsiNetworkStorage",
        R"([{"serviceResource":{"datacenter":{"name":"dal09"}}},{"serviceResource":{"datacenter":{"name":"ams01"}}},)"
        R"({"serviceResource":{"datacenter":{"name":"dal09"}}},{"serviceResource":{}},{},)"
        R"({"serviceResource":{"datacenter":{"name":"Tok02"}}},{"serviceResource":{"datacenter":{"name":"dal09"}}}])");
  // The fake answers with three data centers although only dal09 was asked for, and all three are
  // counted. The flag therefore acts through the request's filter alone; the command does not
  // filter the reply again.
  auto result = Sk("block", {"volume-count", "-d", "dal09"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            "Data center   count   \n"
            "Tok02         1   \n"
            "ams01         1   \n"
            "dal09         3   \n");
  // The data center condition joins the default storage type condition instead of replacing it.
  EXPECT_EQ(api_.Calls()[0].request.Query("objectFilter"),
            R"({"iscsiNetworkStorage":{"serviceResource":{"datacenter":{"name":{"operation":"dal09"}}},)"
            R"("storageType":{"keyName":{"operation":"*= BLOCK_STORAGE"}}}})");
}

TEST_F(SkBlockVolumeTest, DetailShowsItsRowsAndNestedTables) {
  // The reply is chosen to reach both the plain rows and the two nested tables, with some fields
  // left out on purpose to see which rows vanish.
  Reply("GET Skarneth_Network_Storage/5",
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
  // The detail, including replicas and the duplicate's origin, comes from a single request. Only
  // the start of its mask is compared, so fields added at the end do not disturb this test.
  EXPECT_EQ(Wire().size(), 1u);
  EXPECT_NE(Wire()[0].find("objectMask=mask[id,username,password,capacityGb,snapshotCapacityGb,"),
            std::string::npos);
}

TEST_F(SkBlockVolumeTest, DetailShowsTheTierPerIopsOfEachLevel) {
  struct Case {
    std::string level, shown;
  };
  // The last level is one the command does not know: it must show 0 and still succeed, so a new
  // tier on the server does not break the command.
  for (const Case& c : {Case{"LOW_INTENSITY_TIER", "0.25"}, Case{"WRITEHEAVY_TIER", "4"},
                        Case{"10_IOPS_PER_GB", "10"}, Case{"NEW_TIER", "0"}}) {
    Reply("GET Skarneth_Network_Storage/5", R"({"id":5,"storageTierLevel":")" + c.level + R"("})");
    auto result = Sk("block", {"volume-detail", "5"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    // The spacing is narrower than in the full detail test because the name column follows its
    // longest entry. There "Duplicate Volume Properties" sets it to 27 + 3 = 30 characters; here
    // that row is absent and the column is 27 wide.
    EXPECT_NE(result.out.find("Endurance Tier Per IOPS    " + c.shown + "   \n"), std::string::npos)
        << c.level << "\n" << result.out;
  }
}

TEST_F(SkBlockVolumeTest, IdentifierArgumentsAreCheckedBeforeAnyRequest) {
  struct Case {
    std::vector<std::string> words;
    std::string err;
  };
  const std::string one = "Incorrect Usage: This command requires one argument.\n";
  const std::string positive = "Incorrect Usage: The volume ID has to be a positive integer.\n";
  // The "--" ends the flags, so "-3" and "-0" reach the ID check instead of being read as options.
  // 9223372036854775808 is one more than a signed 64-bit integer can hold and gets the same
  // message as "abc". Where a command takes two IDs, the message names the one that is wrong.
  const Case cases[] = {
      {{"volume-cancel"}, one},
      {{"volume-cancel", "1", "2"}, one},
      {{"volume-cancel", "0"}, positive},
      {{"volume-cancel", "--", "-3"}, positive},
      {{"volume-cancel", "abc"}, positive},
      {{"volume-detail", "9223372036854775808"}, positive},
      {{"volume-duplicate", "1.5"}, positive},
      {{"snapshot-delete", "0"}, "Incorrect Usage: The snapshot ID has to be a positive integer.\n"},
      {{"snapshot-restore", "1"}, "Incorrect Usage: This command requires two arguments.\n"},
      {{"snapshot-restore", "1", "x"}, "Incorrect Usage: The snapshot ID has to be a positive integer.\n"},
      {{"replica-failover", "--", "1", "-0"}, "Incorrect Usage: The replica ID has to be a positive integer.\n"},
      {{"access-password", "0", "pw"},
       "Incorrect Usage: The allowed access host ID has to be a positive integer.\n"},
  };
  for (const Case& c : cases) {
    // The "y" is there so that a command which wrongly got as far as its question would go on and
    // send a request, which the check after the loop would catch.
    auto result = Sk("block", c.words, "y\n");
    EXPECT_EQ(result.exit_code, 1) << c.words[0] << " " << c.err;
    EXPECT_EQ(result.err, c.err) << c.words[0];
  }
  EXPECT_TRUE(api_.Calls().empty());
}

// Cancelling takes two requests: the first reads the volume to learn its billing item, 99, and the
// second cancels that item. The three runs below cover a refusal, a confirmed cancellation and an
// immediate one without a question.
TEST_F(SkBlockVolumeTest, CancelAsksThenCancelsTheBillingItem) {
  Reply("GET Skarneth_Network_Storage/12", R"({"id":12,"billingItem":{"id":99}})");
  // Both replies are set once and serve the two runs that reach the API.
  Reply("POST Skarneth_Billing_Item/99/cancelItem", "true");
  // "+12" reads as 12; no answers "Aborted." and sends nothing.
  auto no = Sk("block", {"volume-cancel", "+12"}, "n\n");
  EXPECT_EQ(no.exit_code, 0);
  EXPECT_NE(no.out.find("Aborted."), std::string::npos) << no.out;
  EXPECT_TRUE(api_.Calls().empty());
  auto yes = Sk("block", {"volume-cancel", "+12", "--reason", "old"}, "y\n");
  ASSERT_EQ(yes.exit_code, 0) << yes.err;
  // The question is printed on the same stream ahead of this text, so it is searched for here.
  // With -f nothing is asked, and the next run can compare the whole output.
  EXPECT_NE(yes.out.find("OK\nBlock volume 12 has been marked for cancellation.\n"), std::string::npos)
      << yes.out;
  auto now = Sk("block", {"volume-cancel", "12", "--immediate", "-f"});
  ASSERT_EQ(now.exit_code, 0) << now.err;
  EXPECT_EQ(now.out, "OK\nBlock volume 12 has been marked for immediate cancellation.\n");
  // Two pairs of calls, as the refused run added none. The first parameter is true only with
  // --immediate, and the third carries the reason, which is sent as an empty string when none is
  // given.
  EXPECT_EQ(Wire(), (std::vector<std::string>{
      "GET Skarneth_Network_Storage/12.json?objectMask=mask[id,billingItem.id]",
      R"(POST Skarneth_Billing_Item/99/cancelItem.json {"parameters":[false,true,"old",""]})",
      "GET Skarneth_Network_Storage/12.json?objectMask=mask[id,billingItem.id]",
      R"(POST Skarneth_Billing_Item/99/cancelItem.json {"parameters":[true,true,"",""]})"}));
}

TEST_F(SkBlockVolumeTest, CancelEndsWithZeroForAVolumeNotFoundAndOneAtTheEndOfInput) {
  Reply("GET Skarneth_Network_Storage/12",
        {{404, R"({"error":"Unable to find object with id of '12'.","code":"Skarneth_Exception_ObjectNotFound"})"}});
  auto missing = Sk("block", {"volume-cancel", "12", "-f"});
  // A volume that cannot be found counts as nothing left to cancel: the exit code is 0, though the
  // message and the API's error code still go to the error stream.
  EXPECT_EQ(missing.exit_code, 0);
  EXPECT_TRUE(missing.err.starts_with("Unable to find volume with ID 12.\n")) << missing.err;
  EXPECT_NE(missing.err.find("Skarneth_Exception_ObjectNotFound"), std::string::npos) << missing.err;
  // Here the volume exists but has no billing item, so there is nothing to send to the cancel
  // call. Unlike the missing volume, this is a failure with 2.
  Reply("GET Skarneth_Network_Storage/12", R"({"id":12})");
  auto no_item = Sk("block", {"volume-cancel", "12", "-f"});
  EXPECT_EQ(no_item.exit_code, 2);
  EXPECT_EQ(no_item.err, "Failed to cancel block volume: 12.\nNo billing item is found to cancel.\n");
  // The two look-ups above are still recorded and must go before the last check can show that no
  // call was made.
  api_.ClearCalls();
  // Without -f and with empty input the question finds no answer. That is an error with 1, unlike
  // a plain "n", which ends with 0.
  auto closed = Sk("block", {"volume-cancel", "12"}, "");
  EXPECT_EQ(closed.exit_code, 1);
  EXPECT_FALSE(closed.err.empty());
  EXPECT_TRUE(api_.Calls().empty());
}

// The run gives only the volume ID, so whatever the order needs must come from the origin volume
// or the package list. Three requests follow in order: the volume, the packages, the order.
TEST_F(SkBlockVolumeTest, DuplicatePrintsTheReceiptAndTheHint) {
  Reply("GET Skarneth_Network_Storage/7",
        R"({"id":7,"billingItem":{"location":{"id":449494}},"snapshotCapacityGb":"10",)"
        R"("storageType":{"keyName":"PERFORMANCE_BLOCK_STORAGE"},"capacityGb":100,"provisionedIops":"1000",)"
        R"("osType":{"keyName":"LINUX"}})");
  Reply("GET Skarneth_Product_Package/getAllObjects", Package());
  Reply("POST Skarneth_Product_Order/placeOrder",
        R"({"orderId":555,"placedOrder":{"items":[{"description":"100 GB at 10%"},{}]}})");
  auto result = Sk("block", {"volume-duplicate", "7", "-f"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // The percent sign prints as it stands; an item without a description shows "-".
  EXPECT_EQ(result.out.substr(0, result.out.find("You may run '")),
            "OK\nOrder 555 was placed.\n > 100 GB at 10%\n\n > -\n\n");
  EXPECT_NE(result.out.find(" sk block volume-list --order 555' to find this block volume after it is "
                            "ready.\n"),
            std::string::npos);
  auto wire = Wire();
  // This has to stop the test when the count is wrong, because the lines below index wire up to 2.
  ASSERT_EQ(wire.size(), 3u);
  EXPECT_EQ(wire[0],
            "GET Skarneth_Network_Storage/7.json?objectMask=mask[id,billingItem.location,"
            "snapshotCapacityGb,storageType.keyName,capacityGb,originalVolumeSize,provisionedIops,"
            "storageTierLevel,osType.keyName]");
  // Size and IOPS from the origin, snapshot space from the origin, the OS type from the origin.
  EXPECT_NE(wire[2].find(R"("complexType":"Skarneth_Container_Product_Order_Network_Storage_AsAService")"),
            std::string::npos) << wire[2];
  EXPECT_NE(wire[2].find(R"("duplicateOriginVolumeId":7)"), std::string::npos);
  // No snapshot was named, so the field is left out altogether, not sent as zero or empty.
  EXPECT_EQ(wire[2].find("duplicateOriginSnapshotId"), std::string::npos);
  // The origin reports provisionedIops as the text "1000", and the order carries it as a number.
  // The location goes the other way: the number 449494 is sent as text.
  EXPECT_NE(wire[2].find(R"("iops":1000)"), std::string::npos);
  EXPECT_NE(wire[2].find(R"("osFormatType":{"keyName":"LINUX"})"), std::string::npos);
  EXPECT_NE(wire[2].find(R"("location":"449494")"), std::string::npos);
  EXPECT_NE(wire[2].find(R"("volumeSize":100)"), std::string::npos);
}

}  // namespace
}  // namespace zt::testing
