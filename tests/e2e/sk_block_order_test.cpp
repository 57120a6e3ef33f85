// "zt sk block" volume-order, volume-options and volume-set-lun-id through the built zt, the
// namespace's help, and a listing and an order over XML-RPC.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "e2e/sk_storage_fixture.h"

namespace zt::testing {
namespace {

using nlohmann::json;

// Runs the built program's block order, options, LUN id and help commands and checks exit code,
// printed text and the requests that reached the fake API. Each test registers its canned replies
// first, runs a command through Sk, then reads the recorded calls back. Refused flags end with 1
// and failures met while talking to the API end with 2, while a declined prompt or an unconfirmed
// LUN id still ends with 0. PlacedOrder and PriceIds take a sent order apart, and XmlRpc turns the
// same JSON fixtures into replies for the XML-RPC run.
class SkBlockOrderTest : public StorageEndToEnd {
 protected:
  // The order container of the last placeOrder, and its second argument.
  json PlacedOrder() const {
    // Held in one local so that rbegin and rend below walk the same container.
    const auto calls = api_.Calls();
    for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
      // Searching from the newest call means that the last order wins when a test places several.
      if (it->request.path.find("placeOrder") != std::string::npos) {
        // The body's "parameters" array holds the call's arguments: index 0 is the order
        // container, index 1 the flag after it. The element is copied into the return value before
        // the parsed temporary goes away.
        return json::parse(it->request.body)["parameters"];
      }
    }
    // A null value means that no order was sent, which the failure test checks with is_null.
    return json();
  }
  // Keeps the order of the prices array, so comparing the result also pins the sequence in which
  // prices are sent. The container must have "prices", and each price an "id", because indexing a
  // const json does not add a missing key.
  static std::vector<int> PriceIds(const json& order) {
    std::vector<int> ids;
    for (const auto& price : order["prices"]) ids.push_back(price["id"]);
    return ids;
  }
  // Registers a reply for each of the three requests a successful order makes: the data center
  // lookup, the package with its prices, and the order itself. The only data center known is
  // dal09, whose id 1854895 turns up later as the order's location.
  void AnswerOrder() {
    Reply("GET Skarneth_Location_Datacenter/getDatacenters", R"([{"id":1854895,"name":"dal09"}])");
    Reply("GET Skarneth_Product_Package/getAllObjects", Package());
    Reply("POST Skarneth_Product_Order/placeOrder", R"({"orderId":77,"placedOrder":{"items":[{"description":"x"}]}})");
  }
};

// A JSON value as the XML of an XML-RPC value.
std::string XmlRpc(const json& value) {
  // Returns the typed element without its enclosing value tag, which the caller or the recursion
  // adds. For example {"id":3} becomes a struct with one member named id, whose value holds an int
  // of 3.
  if (value.is_object()) {
    std::string xml = "<struct>";
    for (const auto& [key, member] : value.items()) {
      xml += "<member><name>" + key + "</name><value>" + XmlRpc(member) + "</value></member>";
    }
    return xml + "</struct>";
  }
  if (value.is_array()) {
    std::string xml = "<array><data>";
    for (const auto& item : value) xml += "<value>" + XmlRpc(item) + "</value>";
    return xml + "</data></array>";
  }
  // Must come before the is_number test, which is true for integers too and would send an id as a
  // double.
  if (value.is_number_integer()) return "<int>" + value.dump() + "</int>";
  if (value.is_number()) return "<double>" + value.dump() + "</double>";
  if (value.is_boolean()) return std::string("<boolean>") + (value ? "1" : "0") + "</boolean>";
  // What is left has to be a string, since get throws for null. Fixtures passed to XmlRpc
  // therefore leave a field out rather than set it to null.
  return "<string>" + value.get<std::string>() + "</string>";
}

// Most rows repair the flag the previous row failed on, so each message shows which check comes
// next: storage type, size, OS type, data center, then the IOPS and tier rules.
TEST_F(SkBlockOrderTest, VolumeOrderChecksPresenceAndValuesInOrder) {
  struct Case {
    std::vector<std::string> flags;
    // Only the beginning of the error text, because the hint that follows contains a part the
    // table does not fix.
    std::string err;
  };
  const std::string run = "\nRun '";
  // Sizes 0 and -10 get past the size check, as those rows already fail on the OS type and the
  // data center. IOPS of 150 together with a tier reports the multiple of 100 first; 6000 is still
  // in range, so that row reaches the tier conflict. The two conflict messages end in a plain
  // newline instead of the hint.
  const Case cases[] = {
      {{}, "Incorrect Usage: -t|--storage-type is required, must be either performance or endurance." + run},
      {{"-t", "Performance", "-s", "20"}, "Incorrect Usage: -t|--storage-type is required, must be either performance or endurance." + run},
      {{"-t", "performance"}, "Incorrect Usage: -s|--size is required, must be a positive integer." + run},
      {{"-t", "performance", "-s", "0", "-o", "linux"}, "Incorrect Usage: -o|--os-type is required, options are: HYPER_V,LINUX,VMWARE,WINDOWS_2008,WINDOWS_GPT,WINDOWS,XEN." + run},
      {{"-t", "performance", "-s", "-10", "-o", "LINUX"}, "Incorrect Usage: -d|--datacenter is required." + run},
      {{"-t", "performance", "-s", "20", "-o", "LINUX", "-d", "dal09"}, "Incorrect Usage: -i|--iops is required with performance volume." + run},
      {{"-t", "performance", "-s", "20", "-o", "LINUX", "-d", "dal09", "-i", "-100"}, "Incorrect Usage: -i|--iops must be between 100 and 6000, inclusive." + run},
      {{"-t", "performance", "-s", "20", "-o", "LINUX", "-d", "dal09", "-i", "150", "-e", "2"}, "Incorrect Usage: -i|--iops must be a multiple of 100." + run},
      {{"-t", "performance", "-s", "20", "-o", "LINUX", "-d", "dal09", "-i", "6000", "-e", "2"}, "Incorrect Usage: -e|--tier can only be specified with endurance volume.\n"},
      {{"-t", "endurance", "-s", "20", "-o", "LINUX", "-d", "dal09", "-i", "100"}, "Incorrect Usage: -i|--iops can only be specified with performance volume.\n"},
      {{"-t", "endurance", "-s", "20", "-o", "LINUX", "-d", "dal09"}, "Incorrect Usage: -e|--tier is required with endurance volume in IOPS/GB, options are: 0.25, 2, 4, 10." + run},
      {{"-t", "endurance", "-s", "20", "-o", "LINUX", "-d", "dal09", "-e", "0.5"}, "Incorrect Usage: -e|--tier is required with endurance volume in IOPS/GB, options are: 0.25, 2, 4, 10." + run},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = {"volume-order"};
    // A row without flags runs the bare command, which must fail on the first check.
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    auto result = Sk("block", words);
    EXPECT_EQ(result.exit_code, 1) << c.err;
    EXPECT_TRUE(result.err.starts_with(c.err)) << result.err;
    EXPECT_EQ(result.out, "");
  }
  // Checked once after the loop, so it covers every row: a refused flag is reported before
  // anything is requested.
  EXPECT_TRUE(api_.Calls().empty());
  // The hint names this namespace's options command.
  auto hint = Sk("block", {"volume-order"});
  // Only the end is compared, which leaves open how the program names itself after "Run '".
  EXPECT_TRUE(hint.err.ends_with(" sk block volume-options' to check available options.\n")) << hint.err;
}

// Covers the whole successful path: the flags are resolved to a location id and a list of prices,
// and both go out in one order container.
TEST_F(SkBlockOrderTest, PerformanceOrderSendsFourPricesWithIopsAndTheOsType) {
  AnswerOrder();
  // The -f flag skips the confirmation prompt, so no input has to be supplied.
  auto result = Sk("block", {"volume-order", "-t", "performance", "-s", "500", "-i", "1000", "-o",
                             "LINUX", "-d", "dal09", "-f"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // Both 77 and the item line "x" come from the canned placeOrder reply, which shows that the
  // program prints what the API answered.
  EXPECT_TRUE(result.out.starts_with("OK\nOrder 77 was placed.\n > x\n\nYou may run '")) << result.out;
  EXPECT_TRUE(result.out.ends_with(" sk block volume-list --order 77' to find this block volume after it "
                                   "is ready.\n"));
  auto wire = Wire();
  // Stops the test here if the count differs, since the lines below index into the list. The
  // lookups of the data center and the package come before the order.
  ASSERT_EQ(wire.size(), 3u);
  EXPECT_EQ(wire[0],
            R"(GET Skarneth_Location_Datacenter/getDatacenters.json?objectMask=mask[longName,id,name]&objectFilter={"name":{"operation":"dal09"}})");
  EXPECT_EQ(wire[1],
            "GET Skarneth_Product_Package/getAllObjects.json?objectMask=mask[id,name,items[prices["
            R"(categories],attributes]]&objectFilter={"categories":{"categoryCode":{"operation":"storage_as_a_service"}},"statusCode":{"operation":"ACTIVE"}})");
  auto order = PlacedOrder();
  EXPECT_EQ(order[1], false);
  EXPECT_EQ(PriceIds(order[0]), (std::vector<int>{11, 22, 41, 51}));
  // The prices were compared by id above, so they are dropped to let the rest be compared as one
  // exact string.
  order[0].erase("prices");
  // dump writes object keys in sorted order, so the comparison does not depend on the order in
  // which they were sent. The location is a string although the data center reply gave a number,
  // while iops and volumeSize stay numbers.
  EXPECT_EQ(order[0].dump(),
            R"({"complexType":"Skarneth_Container_Product_Order_Network_Storage_AsAService","iops":1000,)"
            R"("location":"1854895","osFormatType":{"keyName":"LINUX"},"packageId":759,"quantity":1,"volumeSize":500})");
}

// The -n 10 adds a fifth price, 142, to the four of the endurance volume. Prices 11 and 22 are
// shared with the performance order; the others depend on the storage type and its values.
TEST_F(SkBlockOrderTest, EnduranceOrderWithSnapshotSpaceSendsFivePricesAndNoIops) {
  AnswerOrder();
  auto result = Sk("block", {"volume-order", "-t", "endurance", "-s", "500", "-e", "0.25", "-o",
                             "XEN", "-d", "dal09", "-n", "10", "-f"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  auto order = PlacedOrder()[0];
  EXPECT_EQ(PriceIds(order), (std::vector<int>{11, 22, 61, 101, 142}));
  // The key has to be absent, not sent as zero or null.
  EXPECT_FALSE(order.contains("iops"));
  EXPECT_EQ(order["osFormatType"]["keyName"], "XEN");
}

// These flags pass the local checks and fail only against the replies, hence exit code 2 instead
// of 1.
TEST_F(SkBlockOrderTest, OrderFailuresEndWithTwoAndNoOrder) {
  AnswerOrder();
  struct Case {
    std::vector<std::string> flags;
    std::string cause;
  };
  // Data center names are matched with case, so DAL09 does not find dal09. The other two rows have
  // valid IOPS, but the package offers no matching storage space price for sizes 5000 and 10.
  const Case cases[] = {
      {{"-d", "DAL09", "-i", "1000", "-s", "500"},
       "Invalid datacenter name specified. Please provide the lower case short name (e.g.: dal09).\n"},
      {{"-d", "dal09", "-i", "1000", "-s", "5000"},
       "Could not find price for performance storage space, size=5000\n"},
      {{"-d", "dal09", "-i", "6000", "-s", "10"},
       "Could not find price for performance storage space, size=10\n"},
  };
  for (const Case& c : cases) {
    // PlacedOrder searches the whole call history, so each row starts with an empty one and is
    // judged on its own requests.
    api_.ClearCalls();
    std::vector<std::string> words = {"volume-order", "-t", "performance", "-o", "LINUX", "-f"};
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    auto result = Sk("block", words);
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.err,
              "Failed to order block volume.Please verify your options and try again.\n" + c.cause);
    // A reply for placeOrder is registered, so a null here means that the program stopped by
    // itself before ordering.
    EXPECT_TRUE(PlacedOrder().is_null());
  }
}

TEST_F(SkBlockOrderTest, NoAnswerOrdersNothing) {
  AnswerOrder();
  // Without -f the prompt appears, and the last argument supplies the answer to it.
  auto result = Sk("block", {"volume-order", "-t", "performance", "-s", "500", "-i", "1000", "-o",
                             "LINUX", "-d", "dal09"},
                   "n\n");
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_NE(result.out.find("This action will incur charges on your account. Continue?"),
            std::string::npos);
  EXPECT_NE(result.out.find("Aborted."), std::string::npos);
  // The question comes before the lookups too, so declining leaves no request at all.
  EXPECT_TRUE(api_.Calls().empty());
}

TEST_F(SkBlockOrderTest, OptionsListEightRowsWithTheDataCentersInByteOrder) {
  // The names arrive unsorted and with mixed case. In byte order an upper case A comes before
  // lower case letters, so the Location row must read Ams03, dal09, wdc01.
  Reply("GET Skarneth_Location_Datacenter/getDatacenters",
        R"([{"name":"wdc01"},{"name":"dal09"},{"name":"Ams03"}])");
  auto result = Sk("block", {"volume-options"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // The full text is compared, padding and trailing spaces included. The first column is as wide
  // as its longest label plus three: "Snapshot Size (GB)" has 18 characters, so values start after
  // 21.
  EXPECT_EQ(result.out,
            "name                 value   \n"
            "Storage Type         performance,endurance   \n"
            "Size (GB)            20,40,80,100,250,500,1000,2000-3000,4000-7000,8000-9000,10000-12000   \n"
            "OS Type              HYPER_V,LINUX,VMWARE,WINDOWS_2008,WINDOWS_GPT,WINDOWS,XEN   \n"
            "IOPS                 Size (GB)   20     40     80     100    250    500             1000            2000-3000       4000-7000       8000-9000       10000-12000      \n"
            "                     Min IOPS    100    100    100    100    100    100             100             200             300             500             1000      \n"
            "                     Max IOPS    1000   2000   4000   6000   6000   6000 or 10000   6000 or 20000   6000 or 40000   6000 or 48000   6000 or 48000   6000 or 48000      \n"
            "                        \n"
            "Tier                 0.25,2,4,10   \n"
            "Location             Ams03,dal09,wdc01   \n"
            "Snapshot Size (GB)   Storage Size (GB)   Available Snapshot Size (GB)      \n"
            "                     20                  0,5,10,20      \n"
            "                     40                  0,5,10,20,40      \n"
            "                     80                  0,5,10,20,40,60,80      \n"
            "                     100                 0,5,10,20,40,60,80,100      \n"
            "                     250                 0,5,10,20,40,60,80,100,150,200,250      \n"
            "                     500                 0,5,10,20,40,60,80,100,150,200,250,300,350,400,450,500      \n"
            "                     1000                0,5,10,20,40,60,80,100,150,200,250,300,350,400,450,500,600,700,1000      \n"
            "                     2000-3000           0,5,10,20,40,60,80,100,150,200,250,300,350,400,450,500,600,700,1000,2000      \n"
            "                     4000-7000           0,5,10,20,40,60,80,100,150,200,250,300,350,400,450,500,600,700,1000,2000,4000      \n"
            "                     8000-9000           0,5,10,20,40,60,80,100,150,200,250,300,350,400,450,500,600,700,1000,2000,4000      \n"
            "                     10000-12000         0,5,10,20,40,60,80,100,150,200,250,300,350,400,450,500,600,700,1000,2000,4000      \n"
            "                        \n"
            "Note:                IOPs limit above 6000 available in select data centers, refer to:https://cloud.zantrel.com/docs/infrastructure/storage-locations-and-features   \n");
  // Registering the same call again changes its answer, here to a status 500 with an error body.
  Reply("GET Skarneth_Location_Datacenter/getDatacenters",
        {{500, R"({"error":"down","code":"Skarneth_Exception_Public"})"}});
  auto failed = Sk("block", {"volume-options"});
  EXPECT_EQ(failed.exit_code, 2);
  // The fixed rows must not appear either: nothing is printed until the data centers have been
  // fetched.
  EXPECT_EQ(failed.out, "");
  EXPECT_TRUE(failed.err.starts_with("Failed to get all datacenters.\n")) << failed.err;
}

// The exit code is 0 whether or not the LUN id read back matches; only the text tells the two
// apart.
TEST_F(SkBlockOrderTest, SetLunIdConfirmsTheReadBack) {
  struct Case {
    std::string reply;
    std::string out;
  };
  // The reply is compared as a number, so "007" confirms 7. A different number, text that is no
  // number and a missing value all count as not confirmed.
  const Case cases[] = {
      {R"({"value":"007"})", "OK\nBlock volume 12 is reporting LUN ID 7.\n"},
      {R"({"value":"8"})", "FAILED\nFailed to confirm the new LUN ID on volume 12.\n\n"},
      {R"({"value":"abc"})", "FAILED\nFailed to confirm the new LUN ID on volume 12.\n\n"},
      {R"({})", "FAILED\nFailed to confirm the new LUN ID on volume 12.\n\n"},
  };
  for (const Case& c : cases) {
    Reply("POST Skarneth_Network_Storage/12/createOrUpdateLunId", c.reply);
    auto result = Sk("block", {"volume-set-lun-id", "12", "7"});
    EXPECT_EQ(result.exit_code, 0) << c.reply;
    // Joining both streams checks the full text without fixing which stream carries it.
    EXPECT_EQ(result.out + result.err, c.out) << c.reply;
  }
  // Only parsed: 0 and a negative LUN id go to the API, which refuses them.
  Reply("POST Skarneth_Network_Storage/0/createOrUpdateLunId",
        {{500, R"({"error":"bad lun","code":"Skarneth_Exception_Public"})"}});
  // The "--" ends the options, so -1 is read as the LUN id and not as a flag.
  auto refused = Sk("block", {"volume-set-lun-id", "--", "0", "-1"});
  EXPECT_EQ(refused.exit_code, 2);
  EXPECT_TRUE(refused.err.starts_with("Failed to set LUN ID for volume 0.\n")) << refused.err;
  // The volume id travels in the path, so the LUN id is the only parameter in the body.
  EXPECT_EQ(api_.Calls().back().request.body, R"({"parameters":[-1]})");
  auto bad = Sk("block", {"volume-set-lun-id", "12", "x"});
  // Text that does not parse is a usage error with code 1, unlike the refusal by the API above,
  // which gives 2.
  EXPECT_EQ(bad.exit_code, 1);
  EXPECT_EQ(bad.err, "Incorrect Usage: The LUN ID has to be a positive integer.\n");
}

TEST_F(SkBlockOrderTest, HelpListsTheTwentyFiveCommandsInTableOrder) {
  auto result = zt_.Run({"sk", "help", "block"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // The 25 commands are followed by help. The sequence is not alphabetical, for instance
  // snapshot-enable stands before snapshot-delete, so sorting the table would fail this test.
  EXPECT_EQ(CommandNames(result.out), (std::vector<std::string>{
      "access-authorize", "access-list", "access-password", "access-revoke", "replica-failback",
      "replica-failover", "replica-locations", "replica-order", "replica-partners",
      "snapshot-cancel", "snapshot-create", "snapshot-disable", "snapshot-enable",
      "snapshot-delete", "snapshot-list", "snapshot-order", "snapshot-restore", "volume-cancel",
      "volume-count", "volume-list", "volume-set-lun-id", "volume-detail", "volume-duplicate",
      "volume-order", "volume-options", "help"}));
  // snapshot-cancel reads a volume id, and its usage says so.
  auto cancel = zt_.Run({"sk", "block", "snapshot-cancel", "-h"});
  EXPECT_NE(cancel.out.find("zt sk block snapshot-cancel VOLUME_ID [OPTIONS]"), std::string::npos)
      << cancel.out;
  EXPECT_NE(cancel.out.find("cancels the snapshot space of volume with ID 12345678"), std::string::npos);
  auto enable = zt_.Run({"sk", "block", "snapshot-enable", "-h"});
  // The space before the newline is part of the expected help text.
  EXPECT_NE(enable.out.find("integer between 0 to 6. \n"), std::string::npos) << enable.out;
}

TEST_F(SkBlockOrderTest, ListAndOrderOverXmlRpc) {
  // Has to be set before the first Sk call, because the endpoint decides which protocol the
  // program speaks.
  zt_.SetEnv("ENV_SK_API_ENDPOINT", api_.xmlrpc_endpoint());
  api_.XmlRpcValue("Skarneth_Account", "getIscsiNetworkStorage",
                   XmlRpc(json::parse(R"([{"id":3,"username":"vol-b","capacityGb":20}])")));
  auto listing = Sk("block", {"volume-list"});
  ASSERT_EQ(listing.exit_code, 0) << listing.err;
  // The leading newline ties the id to the start of a row, so a 3 elsewhere in the output cannot
  // match.
  EXPECT_NE(listing.out.find("\n3    vol-b "), std::string::npos) << listing.out;
  api_.XmlRpcValue("Skarneth_Location_Datacenter", "getDatacenters",
                   XmlRpc(json::parse(R"([{"id":1854895,"name":"dal09"}])")));
  api_.XmlRpcValue("Skarneth_Product_Package", "getAllObjects", XmlRpc(json::parse(Package())));
  // This reply has an order id but no placedOrder, and the order must still be reported as placed.
  api_.XmlRpcValue("Skarneth_Product_Order", "placeOrder", XmlRpc(json::parse(R"({"orderId":78})")));
  auto order = Sk("block", {"volume-order", "-t", "performance", "-s", "500", "-i", "1000", "-o",
                            "LINUX", "-d", "dal09", "-f"});
  ASSERT_EQ(order.exit_code, 0) << order.err;
  EXPECT_TRUE(order.out.starts_with("OK\nOrder 78 was placed.\n")) << order.out;
  auto calls = api_.XmlRpcCalls();
  // One call for the listing and three for the order, which makes index 3 the placeOrder call.
  ASSERT_EQ(calls.size(), 4u);
  // Over XML-RPC the object filter is sent as a header named after the service, where the REST
  // requests carry it in the query string.
  EXPECT_EQ(calls[0].headers["Skarneth_AccountObjectFilter"].dump(),
            R"({"iscsiNetworkStorage":{"storageType":{"keyName":{"operation":"*= BLOCK_STORAGE"}}}})");
  const auto& placed = calls[3].params;
  // The same two arguments as the REST "parameters" array: the container, then false.
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[0]["complexType"], "Skarneth_Container_Product_Order_Network_Storage_AsAService");
  EXPECT_EQ(placed[0]["prices"].size(), 4u);
  EXPECT_EQ(placed[0]["location"], "1854895");
  EXPECT_EQ(placed[1], false);
}

}  // namespace
}  // namespace zt::testing
