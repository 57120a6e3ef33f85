// "zt sk block replica-order" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "infra_plugin/commands/block/access_replica_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// Each case breaks a rule and expects the message of the check that fires first, so the table
// fixes the order of the checks as well as their wording.
TEST_F(SkBlockAccessReplicaTest, ReplicaOrderChecksItsFlagsInOrder) {
  struct Case {
    std::vector<std::string> flags;
    std::string err;
  };
  // With -i 150 and -t 3 both wrong, the tier message wins, so the tier is checked before the
  // multiple-of-100 rule. The lower-case "daily" and "linux" are refused because the options match
  // by exact case.
  const Case cases[] = {
      {{"-s", "daily", "-d", "dal09"},
       "Incorrect Usage: [-s|--snapshot-schedule] is required, options are: HOURLY, DAILY, "
       "WEEKLY.\n"},
      {{"-s", "DAILY"}, "Incorrect Usage: [-d|--datacetner] is required.\n Run '"},
      {{"-s", "DAILY", "-d", "dal09", "-t", "3"},
       "Incorrect Usage: [-t|--tier] is optional, options are: 0.25,2,4,10.\n"},
      {{"-s", "DAILY", "-d", "dal09", "-i", "50"},
       "Incorrect Usage: -i|--iops must be between 100 and 6000, inclusive.\nRun '"},
      {{"-s", "DAILY", "-d", "dal09", "-i", "150", "-t", "3"},
       "Incorrect Usage: [-t|--tier] is optional, options are: 0.25,2,4,10.\n"},
      {{"-s", "DAILY", "-d", "dal09", "-i", "150"},
       "Incorrect Usage: -i|--iops must be a multiple of 100.\nRun '"},
      {{"-s", "DAILY", "-d", "dal09", "-o", "linux"},
       "Incorrect Usage: -o|--os-type is optional, options are: "
       "HYPER_V,LINUX,VMWARE,WINDOWS_2008,WINDOWS_GPT,WINDOWS,XEN.\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = {"replica-order", "12", "-f"};
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    auto result = Sk("block", words);
    EXPECT_EQ(result.exit_code, 1) << c.err;
    // Only the start is compared, because some messages go on with a usage hint after "Run '".
    EXPECT_TRUE(result.err.starts_with(c.err)) << result.err;
  }
  // No case reached the API, so all of these checks come before the first request.
  EXPECT_TRUE(api_.Calls().empty());
}

// Follows a replica order from reading the origin volume to the container that is sent, most of
// whose fields come from the origin and not from flags.
TEST_F(SkBlockAccessReplicaTest, ReplicaOrderSendsSixPricesAndTheOriginsSchedule) {
  // The origin has a daily schedule with id 50 and a weekly one with id 51. The test asks for
  // WEEKLY, so picking the first schedule in the list would be noticed.
  Reply(
      "GET Skarneth_Network_Storage/12",
      R"({"id":12,"capacityGb":500,"snapshotCapacityGb":"10","storageTierLevel":"READHEAVY_TIER",)"
      R"("storageType":{"keyName":"ENDURANCE_BLOCK_STORAGE"},"osType":{"keyName":"XEN"},)"
      R"("schedules":[{"id":50,"type":{"keyname":"SNAPSHOT_DAILY"}},{"id":51,"type":{"keyname":"SNAPSHOT_WEEKLY"}}],)"
      R"("billingItem":{"activeChildren":[{"categoryCode":"storage_snapshot_space"}]}})");
  Reply("GET Skarneth_Product_Package/getAllObjects", Package());
  Reply("GET Skarneth_Location_Datacenter/getDatacenters", R"([{"id":1854895,"name":"dal09"}])");
  Reply("POST Skarneth_Product_Order/placeOrder",
        R"({"orderId":31,"placedOrder":{"items":[{"description":"replica"}]}})");
  // An endurance origin takes the given tier and drops the given IOPS.
  auto result = Sk("block", {"replica-order", "12", "-s", "WEEKLY", "-d", "dal09", "-t", "4", "-i",
                             "1000", "-f"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "OK\nOrder 31 was placed.\n > replica\n\n");
  auto wire = Wire();
  // The volume is read first and the order is sent last. The indexes 0 and 3 used below depend on
  // there being four requests.
  ASSERT_EQ(wire.size(), 4u);
  EXPECT_EQ(wire[0],
            "GET Skarneth_Network_Storage/12.json?objectMask=mask[billingItem.activeChildren,"
            "snapshotCapacityGb,schedules,hourlySchedule,dailySchedule,weeklySchedule,"
            "storageType.keyName,iops,storageTierLevel,osType]");
  // A wire line is the method, the path and the body, separated by spaces. Searching from index 5
  // skips the space after "POST", so the next space found is the one before the JSON body.
  auto order = nlohmann::json::parse(wire[3].substr(wire[3].find(' ', 5) + 1))["parameters"];
  std::vector<int> price_ids;
  for (const auto& price : order[0]["prices"]) price_ids.push_back(price["id"]);
  // Comparing whole vectors checks the order of the six prices too, not just that they are
  // present.
  EXPECT_EQ(price_ids, (std::vector<int>{11, 22, 81, 121, 142, 151}));
  EXPECT_EQ(order[0]["originVolumeScheduleId"], 51);
  EXPECT_EQ(order[0]["originVolumeId"], 12);
  // The datacenter id arrives as a number in the reply for dal09 but is sent as a string.
  EXPECT_EQ(order[0]["location"], "1854895");
  // No -o was given, so the OS type is the origin's own, XEN.
  EXPECT_EQ(order[0]["osFormatType"], (nlohmann::json{{"keyName", "XEN"}}));
  EXPECT_FALSE(order[0].contains("iops"));
  EXPECT_EQ(order[1], false);
}

}  // namespace
}  // namespace zt::testing
