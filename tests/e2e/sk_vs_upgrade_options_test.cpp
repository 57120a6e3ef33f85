// "zt sk vs upgrade" and "zt sk vs options" against the fake infrastructure API: the
// upgrade's checks, question and order line; the options' rows.
#include <gtest/gtest.h>

#include <regex>

#include "support/infra_end_to_end.h"

namespace zt::testing {
namespace {

// Runs "vs upgrade" and "vs options" through the built zt with canned API replies. An upgrade
// checks its flags, asks its question, looks up a price in the package's items and then posts an
// order, so the tests compare messages and exit codes and count the posted orders. The options
// command makes one call and sorts its reply into rows, so those tests feed it a configuration and
// compare the whole printed table.
class VsUpgradeTest : public InfraEndToEnd {
 protected:
  // The replies are set in the constructor, so each upgrade test starts with the same catalogue:
  // package 46 with one item, 8 GB of memory at price 28.
  VsUpgradeTest() {
    api_.Rest("GET", "Skarneth_Product_Package/getAllObjects.json", {200, R"([{"id":46}])"});
    api_.Rest("GET", "Skarneth_Product_Package/46/getItems.json",
              {200, R"([{"description":"8 GB","capacity":8,)"
                    R"("prices":[{"id":28,"categories":[{"categoryCode":"ram"}]}]}])"});
    api_.Rest("POST", "Skarneth_Product_Order/placeOrder.json", {200, R"({"orderId":777})"});
  }
  // Counts just the posts that place an order, so lookups made before a failure do not disturb the
  // check.
  std::size_t Orders() const {
    return platform_.RequestsTo("POST", "/rest/v3.1/Skarneth_Product_Order/placeOrder.json").size();
  }
};

TEST_F(VsUpgradeTest, OrdersAfterTheQuestion) {
  // Memory is given in MB while the item's capacity is in GB: 8192 / 1024 = 8 matches the single
  // item on offer.
  auto result = zt_.Run({"sk", "vs", "upgrade", "123", "-m", "8192"}, "y\n");
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            "This action will incur charges on your account. Continue?> y\n"
            "OK\nOrder 777 to upgrade virtual server instance: 123 was placed.\n");
  // The time differs on each run, so the body is searched for the form of the stamp and not
  // compared as a whole.
  auto body =
      platform_.RequestsTo("POST", "/rest/v3.1/Skarneth_Product_Order/placeOrder.json")[0].body;
  // The window is now, in UTC with whole seconds.
  EXPECT_TRUE(std::regex_search(
      body,
      std::regex(
          R"re("value":"20[0-9][0-9]-[0-9][0-9]-[0-9][0-9]T[0-9][0-9]:[0-9][0-9]:[0-9][0-9]Z")re")))
      << body;
}

TEST_F(VsUpgradeTest, ChecksAndQuestionComeBeforeAnyOrder) {
  // The first two rows have a "y" waiting, so a usage error has to stop the command even when the
  // user would agree. The last two use -f to skip the question and fail later, in the price
  // lookup, hence exit code 2. "-c 0" counts as a given flag and passes the usage check. 512 MB
  // becomes 0 GB by whole-number division, which is the 0 in the message.
  struct Case {
    std::vector<std::string> args;
    std::string input;
    int code;
    std::string err;
  } cases[] = {
      {{"123", "--private", "-m", "1024"},
       "y\n",
       1,
       "Incorrect Usage: Must specify [--cpu] when using [--private].\n"},
      {{"123"},
       "y\n",
       1,
       "Incorrect Usage: Must provide [--cpu], [--memory], or [--network] to upgrade.\n"},
      {{"123", "-m", "8192"}, "n\n", 0, ""},
      {{"123", "-c", "0", "-f"},
       "",
       2,
       "Failed to upgrade virtual server instance: 123.\nUnable to find price for upgrade.\n"},
      {{"123", "-m", "512", "-f"},
       "",
       2,
       "Failed to upgrade virtual server instance: 123.\nUnable to find ram option with value "
       "0.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    std::vector<std::string> args = {"sk", "vs", "upgrade"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto result = zt_.Run(args, c.input);
    EXPECT_EQ(result.exit_code, c.code);
    EXPECT_EQ(result.err, c.err);
  }
  // The count covers all the rows together, as the fake platform keeps its requests for the whole
  // test.
  EXPECT_EQ(Orders(), 0u);
}

class VsOptionsTest : public InfraEndToEnd {};

TEST_F(VsOptionsTest, AnEmptyConfigurationPrintsThirteenEmptyRows) {
  // The thirteen rows are fixed and print even with nothing to show. The os and disk rows are
  // missing because they are made from the systems and devices found in the reply.
  api_.Rest("GET", "Skarneth_Virtual_Guest/getCreateObjectOptions.json", {200, "{}"});
  auto result = zt_.Run({"sk", "vs", "options"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            "Name                             Value   \n"
            "datacenter                          \n"
            "flavors (balanced)                  \n"
            "flavors (balanced local - hdd)      \n"
            "flavors (balanced local - ssd)      \n"
            "flavors (compute)                   \n"
            "flavors (memory)                    \n"
            "cpu (standard)                      \n"
            "cpu (dedicated)                     \n"
            "cpu (dedicated host)                \n"
            "memory                              \n"
            "memory (dedicated host)             \n"
            "nic                                 \n"
            "nic (dedicated host)                \n");
}

TEST_F(VsOptionsTest, GroupsSortsAndKeepsOrDropsRepeatsPerRow) {
  // The reply mixes complete entries with ones that lack a field or carry a false flag, since the
  // two are not treated alike. The two nameless datacenters give a single "-", while the nameless
  // flavor gives nothing. The processor with 16 CPUs has the dedicated flag set to false and lands
  // in no row. So does the disk of 9, which has no localDiskFlag.
  api_.Rest("GET", "Skarneth_Virtual_Guest/getCreateObjectOptions.json", {200, R"({
    "datacenters": [{"template": {"datacenter": {"name": "dal10"}}}, {"template": {}},
                    {"template": {"datacenter": {}}}],
    "flavors": [{"flavor": {"keyName": "BL1_2X4X100"}}, {"flavor": {"keyName": "B1_1X2X25"}},
                {"flavor": {"keyName": "AC1_8X60X25"}}, {"flavor": {}}],
    "processors": [{"template": {"startCpus": 4}}, {"template": {"startCpus": 2}},
                   {"template": {"startCpus": 8, "dedicatedAccountHostOnlyFlag": true}},
                   {"template": {"startCpus": 16, "dedicatedAccountHostOnlyFlag": false}},
                   {"template": {"startCpus": 56, "dedicatedHost": {"id": 1}}}],
    "memory": [{"template": {"maxMemory": 4096}}, {"template": {"maxMemory": 1024}},
               {"template": {"maxMemory": 4096}},
               {"template": {"maxMemory": 2048}, "itemPrice": {"dedicatedHostInstanceFlag": true}}],
    "operatingSystems": [{"template": {"operatingSystemReferenceCode": "UBUNTU_16_64"}},
                         {"template": {"operatingSystemReferenceCode": "CENTOS_7_64"}},
                         {"template": {"operatingSystemReferenceCode": "UBUNTU_14_64"}},
                         {"template": {"operatingSystemReferenceCode": "WIN"}}],
    "blockDevices": [
      {"template": {"localDiskFlag": false, "blockDevices": [{"device": "2", "diskImage": {"capacity": 25}}]},
       "itemPrice": {"dedicatedHostInstanceFlag": false}},
      {"template": {"localDiskFlag": false, "blockDevices": [{"device": "10", "diskImage": {"capacity": 100}}]},
       "itemPrice": {"dedicatedHostInstanceFlag": false}},
      {"template": {"localDiskFlag": true, "blockDevices": [{"device": "0", "diskImage": {"capacity": 25}}]},
       "itemPrice": {"dedicatedHostInstanceFlag": true}},
      {"template": {"localDiskFlag": true, "blockDevices": [{"device": "0", "diskImage": {"capacity": 100}}]},
       "itemPrice": {"dedicatedHostInstanceFlag": false}},
      {"template": {"blockDevices": [{"device": "0", "diskImage": {"capacity": 9}}]},
       "itemPrice": {"dedicatedHostInstanceFlag": false}}],
    "networkComponents": [
      {"template": {"networkComponents": [{"maxSpeed": 100}]}, "itemPrice": {}},
      {"template": {"networkComponents": [{"maxSpeed": 10}]}, "itemPrice": {}},
      {"template": {"networkComponents": [{"maxSpeed": 100}]}, "itemPrice": {}},
      {"template": {"networkComponents": [{"maxSpeed": 1000}]}},
      {"template": {"networkComponents": [{"maxSpeed": 1000}]},
       "itemPrice": {"dedicatedHostInstanceFlag": true}}]
  })"});
  // Repeats are kept in the memory row (4096 twice) but dropped in the nic row (100 once). A speed
  // with an empty itemPrice counts as standard, whereas the 1000 with no itemPrice at all is left
  // out; the 1000 shown comes from the dedicated entry.
  auto result = zt_.Run({"sk", "vs", "options"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // Systems are grouped by the text before the first underscore, so UBUNTU_16_64 falls under
  // UBUNTU and WIN, having none, forms its own group. Device numbers sort as text, which puts disk
  // 10 before disk 2.
  EXPECT_EQ(result.out,
            "Name                              Value   \n"
            "datacenter                        dal10,-   \n"
            "flavors (balanced)                B1_1X2X25   \n"
            "flavors (balanced local - hdd)    BL1_2X4X100   \n"
            "flavors (balanced local - ssd)       \n"
            "flavors (compute)                 AC1_8X60X25   \n"
            "flavors (memory)                     \n"
            "cpu (standard)                    2,4   \n"
            "cpu (dedicated)                   8   \n"
            "cpu (dedicated host)              56   \n"
            "memory                            1024,4096,4096   \n"
            "memory (dedicated host)           2048   \n"
            "os (CENTOS)                       CENTOS_7_64   \n"
            "os (UBUNTU)                       UBUNTU_14_64,UBUNTU_16_64   \n"
            "os (WIN)                          WIN   \n"
            "san disk (10)                     100   \n"
            "san disk (2)                      25   \n"
            "local disk (0)                    100   \n"
            "local (dedicated host) disk (0)   25   \n"
            "nic                               10,100   \n"
            "nic (dedicated host)              1000   \n");
}

TEST_F(VsOptionsTest, AFailedCallPrintsNoTable) {
  // The body's two fields and the status make up the second line of the message: code "x", error
  // "down" and 500 become "x: down (HTTP 500)".
  api_.Rest("GET", "Skarneth_Virtual_Guest/getCreateObjectOptions.json",
            {500, R"({"error":"down","code":"x"})"});
  auto result = zt_.Run({"sk", "vs", "options"});
  EXPECT_EQ(result.exit_code, 2);
  // Standard output has to stay empty, without even the table's header, so that a script reading
  // it does not take a failure for an empty result.
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "Failed to get virtual server creation options.\nx: down (HTTP 500)\n");
}

}  // namespace
}  // namespace zt::testing
