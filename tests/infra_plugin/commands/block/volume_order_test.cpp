// "zt sk block volume-order" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "infra_plugin/commands/block/order_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// Follows a volume order from its flags to the placed order. Flags are checked first, without any
// request; then comes the question, unless -f is given; then the data center and the package are
// looked up, prices are picked from the package, and the order is posted. The tests stop this path
// at each stage and tell the stages apart by exit code: 1 for usage, 2 for a failure after that,
// and 0 for an order placed or declined.
TEST_F(SkBlockOrderTest, VolumeOrderChecksPresenceAndValuesInOrder) {
  struct Case {
    std::vector<std::string> flags;
    std::string err;
  };
  // The hint goes on with the way zt was called, which the cases cannot know, so they stop at the
  // quote and are compared as prefixes.
  const std::string run = "\nRun '";
  // Each case satisfies the checks before the one it names, so the list shows their order: storage
  // type, size, OS type, data center, then IOPS and tier. With -i 150 and -e 2 together, the
  // multiple of 100 is reported first; with 6000, the inclusive upper limit, the misplaced tier
  // comes up. The two errors about a flag of the other storage type carry no hint.
  const Case cases[] = {
      {{},
       "Incorrect Usage: -t|--storage-type is required, must be either performance or endurance." +
           run},
      {{"-t", "Performance", "-s", "20"},
       "Incorrect Usage: -t|--storage-type is required, must be either performance or endurance." +
           run},
      {{"-t", "performance"},
       "Incorrect Usage: -s|--size is required, must be a positive integer." + run},
      {{"-t", "performance", "-s", "0", "-o", "linux"},
       "Incorrect Usage: -o|--os-type is required, options are: "
       "HYPER_V,LINUX,VMWARE,WINDOWS_2008,WINDOWS_GPT,WINDOWS,XEN." +
           run},
      {{"-t", "performance", "-s", "-10", "-o", "LINUX"},
       "Incorrect Usage: -d|--datacenter is required." + run},
      {{"-t", "performance", "-s", "20", "-o", "LINUX", "-d", "dal09"},
       "Incorrect Usage: -i|--iops is required with performance volume." + run},
      {{"-t", "performance", "-s", "20", "-o", "LINUX", "-d", "dal09", "-i", "-100"},
       "Incorrect Usage: -i|--iops must be between 100 and 6000, inclusive." + run},
      {{"-t", "performance", "-s", "20", "-o", "LINUX", "-d", "dal09", "-i", "150", "-e", "2"},
       "Incorrect Usage: -i|--iops must be a multiple of 100." + run},
      {{"-t", "performance", "-s", "20", "-o", "LINUX", "-d", "dal09", "-i", "6000", "-e", "2"},
       "Incorrect Usage: -e|--tier can only be specified with endurance volume.\n"},
      {{"-t", "endurance", "-s", "20", "-o", "LINUX", "-d", "dal09", "-i", "100"},
       "Incorrect Usage: -i|--iops can only be specified with performance volume.\n"},
      {{"-t", "endurance", "-s", "20", "-o", "LINUX", "-d", "dal09"},
       "Incorrect Usage: -e|--tier is required with endurance volume in IOPS/GB, options are: "
       "0.25, 2, 4, 10." +
           run},
      {{"-t", "endurance", "-s", "20", "-o", "LINUX", "-d", "dal09", "-e", "0.5"},
       "Incorrect Usage: -e|--tier is required with endurance volume in IOPS/GB, options are: "
       "0.25, 2, 4, 10." +
           run},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = {"volume-order"};
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    auto result = Sk("block", words);
    EXPECT_EQ(result.exit_code, 1) << c.err;
    EXPECT_TRUE(result.err.starts_with(c.err)) << result.err;
    EXPECT_EQ(result.out, "");
  }
  EXPECT_TRUE(api_.Calls().empty());
  // The hint names this namespace's options command.
  auto hint = Sk("block", {"volume-order"});
  EXPECT_TRUE(hint.err.ends_with(" sk block volume-options' to check available options.\n"))
      << hint.err;
}

// The order names the data center by its id as a string, "1854895", which the command looks up
// from dal09.
TEST_F(SkBlockOrderTest, PerformanceOrderSendsFourPricesWithIopsAndTheOsType) {
  AnswerOrder();
  auto result = Sk("block", {"volume-order", "-t", "performance", "-s", "500", "-i", "1000", "-o",
                             "LINUX", "-d", "dal09", "-f"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_TRUE(result.out.starts_with("OK\nOrder 77 was placed.\n > x\n\nYou may run '"))
      << result.out;
  EXPECT_TRUE(
      result.out.ends_with(" sk block volume-list --order 77' to find this block volume after it "
                           "is ready.\n"));
  auto wire = Wire();
  // The look-ups of the data center and the package come before the placement, which is the third
  // request.
  ASSERT_EQ(wire.size(), 3u);
  EXPECT_EQ(
      wire[0],
      R"(GET Skarneth_Location_Datacenter/getDatacenters.json?objectMask=mask[longName,id,name]&objectFilter={"name":{"operation":"dal09"}})");
  EXPECT_EQ(
      wire[1],
      "GET Skarneth_Product_Package/getAllObjects.json?objectMask=mask[id,name,items[prices["
      R"(categories],attributes]]&objectFilter={"categories":{"categoryCode":{"operation":"storage_as_a_service"}},"statusCode":{"operation":"ACTIVE"}})");
  auto order = PlacedOrder();
  EXPECT_EQ(order[1], false);
  EXPECT_EQ(PriceIds(order[0]), (std::vector<int>{11, 22, 41, 51}));
  // The price ids were compared above; taking the prices out leaves an object short enough to
  // compare as one string.
  order[0].erase("prices");
  EXPECT_EQ(
      order[0].dump(),
      R"({"complexType":"Skarneth_Container_Product_Order_Network_Storage_AsAService","iops":1000,)"
      R"("location":"1854895","osFormatType":{"keyName":"LINUX"},"packageId":759,"quantity":1,"volumeSize":500})");
}

// Compared with the performance order, prices 11 and 22 stay, 61 and 101 stand in for 41 and 51,
// and 142 is extra. The tier is expressed through the prices alone, so the order must not carry
// iops.
TEST_F(SkBlockOrderTest, EnduranceOrderWithSnapshotSpaceSendsFivePricesAndNoIops) {
  AnswerOrder();
  auto result = Sk("block", {"volume-order", "-t", "endurance", "-s", "500", "-e", "0.25", "-o",
                             "XEN", "-d", "dal09", "-n", "10", "-f"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  auto order = PlacedOrder()[0];
  EXPECT_EQ(PriceIds(order), (std::vector<int>{11, 22, 61, 101, 142}));
  EXPECT_FALSE(order.contains("iops"));
  EXPECT_EQ(order["osFormatType"]["keyName"], "XEN");
}

// These flags pass the usage checks and fail later. The data center name is matched by case, and
// sizes 5000 and 10 are refused only when no price is found for them.
TEST_F(SkBlockOrderTest, OrderFailuresEndWithTwoAndNoOrder) {
  AnswerOrder();
  struct Case {
    std::vector<std::string> flags;
    std::string cause;
  };
  const Case cases[] = {
      {{"-d", "DAL09", "-i", "1000", "-s", "500"},
       "Invalid datacenter name specified. Please provide the lower case short name (e.g.: "
       "dal09).\n"},
      {{"-d", "dal09", "-i", "1000", "-s", "5000"},
       "Could not find price for performance storage space, size=5000\n"},
      {{"-d", "dal09", "-i", "6000", "-s", "10"},
       "Could not find price for performance storage space, size=10\n"},
  };
  for (const Case& c : cases) {
    // Clearing the calls makes PlacedOrder below speak for this run alone. The scripted replies
    // have to survive it, since AnswerOrder runs once, before the loop.
    api_.ClearCalls();
    std::vector<std::string> words = {"volume-order", "-t", "performance", "-o", "LINUX", "-f"};
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    auto result = Sk("block", words);
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.err,
              "Failed to order block volume.Please verify your options and try again.\n" + c.cause);
    EXPECT_TRUE(PlacedOrder().is_null());
  }
}

// Without -f the question comes before the look-ups, so declining leaves no request at all, and it
// counts as success.
TEST_F(SkBlockOrderTest, NoAnswerOrdersNothing) {
  AnswerOrder();
  auto result = Sk("block",
                   {"volume-order", "-t", "performance", "-s", "500", "-i", "1000", "-o", "LINUX",
                    "-d", "dal09"},
                   "n\n");
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_NE(result.out.find("This action will incur charges on your account. Continue?"),
            std::string::npos);
  EXPECT_NE(result.out.find("Aborted."), std::string::npos);
  EXPECT_TRUE(api_.Calls().empty());
}

}  // namespace
}  // namespace zt::testing
