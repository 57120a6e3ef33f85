// "zt sk block volume-list" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "infra_plugin/commands/block/order_fixture.h"
#include "infra_plugin/commands/block/volume_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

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

using nlohmann::json;

// A JSON value as the XML of an XML-RPC value.
std::string XmlRpc(const json& value) {
  // Each call returns the value without its own <value> tag, and the caller adds that around
  // members and items. For example {"id":3} becomes
  // <struct><member><name>id</name><value><int>3</int></value></member></struct>. Names and
  // strings are not escaped, so the JSON given here must hold no "<" or "&".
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
  // This has to come before the is_number test, which is true for integers as well and would turn
  // an id of 3 into a double.
  if (value.is_number_integer()) return "<int>" + value.dump() + "</int>";
  if (value.is_number()) return "<double>" + value.dump() + "</double>";
  if (value.is_boolean()) return std::string("<boolean>") + (value ? "1" : "0") + "</boolean>";
  // Whatever is left must be a string: get throws for a null, so the scripted JSON cannot contain
  // one.
  return "<string>" + value.get<std::string>() + "</string>";
}

// The byte counts are strings in the reply but sort as numbers: 50, 900, 10000. Sorted as text,
// 10000 would come first. The --columns flag adds created_by at the end, while id, already among
// the nine, is neither repeated nor moved.
TEST_F(SkBlockVolumeTest, ListShowsTheNineColumnsSortedWithEmptyAndAbsentCells) {
  Reply("GET Skarneth_Account/getIscsiNetworkStorage", kVolumes);
  auto result = Sk("block", {"volume-list", "--sortby", "bytes_used", "--columns", "created_by",
                             "--columns", "id"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // A blank cell and a "-" differ. Volume 2 has no storageType record at all, so the cell is
  // blank; volume 1 has an empty one, so it shows "-". The same holds for the data center and
  // created_by. A field missing from the volume itself, such as the username of volume 2, also
  // shows "-".
  EXPECT_EQ(result.out,
            "id   username   datacenter   storage_type              capacity_gb   bytes_used   "
            "ip_addr    lunId   active_transactions   created_by   \n"
            "2    -                                                 -             50           "
            "-          -       -                        \n"
            "3    vol-b      dal09        endurance_block_storage   20            900          "
            "10.0.0.3   10      0                     ana   \n"
            "1    vol-a      -            -                         100           10000        "
            "-          -       -                     -   \n");
  // Comparing the whole list also proves that just one request was made. The sort key is not part
  // of it, so sorting happens after the reply arrives.
  EXPECT_EQ(
      Wire(),
      std::vector<std::string>{
          "GET Skarneth_Account/getIscsiNetworkStorage.json?objectMask=mask[id,username,lunId,"
          "capacityGb,bytesUsed,serviceResource.datacenter.name,serviceResourceBackendIpAddress,"
          "storageType.keyName,activeTransactionCount,billingItem.orderItem.order[id,userRecord."
          "username]]&objectFilter="
          R"({"iscsiNetworkStorage":{"storageType":{"keyName":{"operation":"*= BLOCK_STORAGE"}}}})"});
}

// Keys match by exact case, which is why ID is refused although id is a column. When both flags
// are wrong, as in the second case, --sortby is the one reported.
TEST_F(SkBlockVolumeTest, ListRefusesUnknownKeysBeforeAnyRequest) {
  struct Case {
    std::vector<std::string> words;
    std::string err;
  };
  const Case cases[] = {
      {{"--sortby", "ID"}, "Incorrect Usage: --sortby 'ID' is not supported.\n"},
      {{"--sortby", "size", "--columns", "size"},
       "Incorrect Usage: --sortby 'size' is not supported.\n"},
      // A comma does not split a value: it is one key.
      {{"--columns", "id,username"},
       "Incorrect Usage: --columns 'id,username' is not supported.\n"},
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
  // The calls of all the runs above add up, so one check after the loop covers every case.
  EXPECT_TRUE(api_.Calls().empty());
}

// Giving -t replaces the default "*= BLOCK_STORAGE" pattern with one exact key name. The order id
// is sent as the number 42, while the other filter values are strings. An empty reply is a success
// with exit code 0.
TEST_F(SkBlockVolumeTest, ListSendsItsFiltersAndReportsAFailureWithTwo) {
  Reply("GET Skarneth_Account/getIscsiNetworkStorage", "[]");
  auto empty =
      Sk("block", {"volume-list", "-d", "dal09", "-u", "vol-a", "-t", "performance", "-o", "42"});
  ASSERT_EQ(empty.exit_code, 0) << empty.err;
  EXPECT_EQ(empty.out.find('\n'), empty.out.size() - 1) << "only the header line";
  ASSERT_EQ(api_.Calls().size(), 1u);
  EXPECT_EQ(
      api_.Calls()[0].request.Query("objectFilter"),
      R"({"iscsiNetworkStorage":{"billingItem":{"orderItem":{"order":{"id":{"operation":42}}}},)"
      R"("serviceResource":{"datacenter":{"name":{"operation":"dal09"}}},)"
      R"("storageType":{"keyName":{"operation":"PERFORMANCE_BLOCK_STORAGE"}},)"
      R"("username":{"operation":"vol-a"}}})");
  Reply("GET Skarneth_Account/getIscsiNetworkStorage",
        {{500, R"({"error":"Internal Error","code":"Skarneth_Exception_Public"})"}});
  // Exit code 2 marks a failed request, as against 1 for a usage error. The message starts with
  // what the command was doing, and the text of the API's error follows.
  auto failed = Sk("block", {"volume-list"});
  EXPECT_EQ(failed.exit_code, 2);
  EXPECT_TRUE(failed.err.starts_with("Failed to list volumes on your account.\n")) << failed.err;
  EXPECT_NE(failed.err.find("Internal Error"), std::string::npos) << failed.err;
  EXPECT_EQ(failed.err.find("FAILED"), std::string::npos);
}

// Runs a listing and an order again with the endpoint switched to XML-RPC. The environment
// variable has to be set before the first run, because each command talks to whichever endpoint it
// finds there.
TEST_F(SkBlockOrderTest, ListAndOrderOverXmlRpc) {
  zt_.SetEnv("ENV_SK_API_ENDPOINT", api_.xmlrpc_endpoint());
  api_.XmlRpcValue("Skarneth_Account", "getIscsiNetworkStorage",
                   XmlRpc(json::parse(R"([{"id":3,"username":"vol-b","capacityGb":20}])")));
  auto listing = Sk("block", {"volume-list"});
  ASSERT_EQ(listing.exit_code, 0) << listing.err;
  // The id column is two characters wide plus three spaces, hence the four spaces after the single
  // digit 3.
  EXPECT_NE(listing.out.find("\n3    vol-b "), std::string::npos) << listing.out;
  api_.XmlRpcValue("Skarneth_Location_Datacenter", "getDatacenters",
                   XmlRpc(json::parse(R"([{"id":1854895,"name":"dal09"}])")));
  api_.XmlRpcValue("Skarneth_Product_Package", "getAllObjects", XmlRpc(json::parse(Package())));
  api_.XmlRpcValue("Skarneth_Product_Order", "placeOrder",
                   XmlRpc(json::parse(R"({"orderId":78})")));
  auto order = Sk("block", {"volume-order", "-t", "performance", "-s", "500", "-i", "1000", "-o",
                            "LINUX", "-d", "dal09", "-f"});
  ASSERT_EQ(order.exit_code, 0) << order.err;
  EXPECT_TRUE(order.out.starts_with("OK\nOrder 78 was placed.\n")) << order.out;
  auto calls = api_.XmlRpcCalls();
  // One call comes from the listing and three from the order: data centers, packages, placement.
  // The indexes 0 and 3 below rely on that sequence.
  ASSERT_EQ(calls.size(), 4u);
  // Over XML-RPC the filter travels in a header named after the service, not in a query parameter.
  EXPECT_EQ(
      calls[0].headers["Skarneth_AccountObjectFilter"].dump(),
      R"({"iscsiNetworkStorage":{"storageType":{"keyName":{"operation":"*= BLOCK_STORAGE"}}}})");
  const auto& placed = calls[3].params;
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[0]["complexType"],
            "Skarneth_Container_Product_Order_Network_Storage_AsAService");
  EXPECT_EQ(placed[0]["prices"].size(), 4u);
  EXPECT_EQ(placed[0]["location"], "1854895");
  EXPECT_EQ(placed[1], false);
}

}  // namespace
}  // namespace zt::testing
