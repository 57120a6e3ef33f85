// "zt sk block snapshot-order" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/block/snapshot_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// First the refused flags, then one accepted upgrade order traced from the volume's fields to the
// body that is sent.
TEST_F(SkBlockSnapshotTest, OrderChecksIopsWhenGivenAndSendsTheUpgradeContainer) {
  struct Case {
    std::vector<std::string> flags;
    std::string err;
  };
  const std::string range =
      "Incorrect Usage: -i|--iops must be between 100 and 6000, inclusive.\nRun '";
  // An IOPS of 0 is out of range and not treated as missing, unlike a tier of 0 further down. 6100
  // is a multiple of 100 but too high, while 150 is in range but not a multiple, so each case
  // breaks one rule.
  const Case cases[] = {
      {{}, "Incorrect Usage: [-s|--size] is required.\nRun '"},
      {{"-s", "10", "-t", "3"},
       "Incorrect Usage: [-t|--tier] is optional, options are: 0.25,2,4,10.\n"},
      {{"-s", "10", "-i", "0"}, range},
      {{"-s", "10", "-i", "6100"}, range},
      {{"-s", "10", "-i", "150"}, "Incorrect Usage: -i|--iops must be a multiple of 100.\nRun '"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = {"snapshot-order", "12", "-f"};
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    auto result = Sk("block", words);
    EXPECT_EQ(result.exit_code, 1) << c.err;
    // Compares only as much text as the case gives, since several messages go on after "Run '".
    EXPECT_EQ(result.err.substr(0, c.err.size()), c.err);
  }
  // The refused commands must not have sent anything. It also means that the three requests
  // counted below all belong to the accepted order.
  EXPECT_TRUE(api_.Calls().empty());
  Reply("GET Skarneth_Product_Package/getAllObjects", Package());
  Reply(
      "GET Skarneth_Network_Storage/12",
      R"({"serviceResource":{"datacenter":{"id":265592}},"billingItem":{"categoryCode":"storage_service_enterprise"},)"
      R"("storageTierLevel":"WRITEHEAVY_TIER","storageType":{"keyName":"ENDURANCE_BLOCK_STORAGE"}})");
  Reply("POST Skarneth_Product_Order/placeOrder", R"({"orderId":9,"placedOrder":{"items":[]}})");
  // Tier 0 counts as not given: the volume's own tier level (300) is used.
  auto ordered = Sk("block", {"snapshot-order", "12", "-s", "10", "-t", "0", "-u", "-f"});
  ASSERT_EQ(ordered.exit_code, 0) << ordered.err;
  EXPECT_EQ(ordered.out, "OK\nOrder 9 was placed.\n");
  auto wire = Wire();
  // The package list is read first, then the volume, and the order is sent last.
  ASSERT_EQ(wire.size(), 3u);
  EXPECT_EQ(wire[1],
            "GET Skarneth_Network_Storage/12.json?objectMask=mask[serviceResource.datacenter.id,"
            "billingItem,storageTierLevel,storageType.keyName,iops]");
  // The location is the volume's datacenter id, 265592, sent as a string. Price 142 fits because
  // its restriction runs from 100 to 1000 and the tier level 300 lies inside it. The search skips
  // the method and path at the start of the line.
  EXPECT_NE(
      wire[2].find(
          R"({"parameters":[{"complexType":"Skarneth_Container_Product_Order_Network_)"
          R"(Storage_Enterprise_SnapshotSpace_Upgrade","location":"265592","packageId":759,)"
          R"("prices":[{"capacityRestrictionMaximum":"1000","capacityRestrictionMinimum":"100",)"
          R"("capacityRestrictionType":"STORAGE_TIER_LEVEL","categories":[{"categoryCode":)"
          R"("storage_snapshot_space"}],"id":142}],"quantity":1,"volumeId":12},false]})"),
      std::string::npos)
      << wire[2];
}

// This volume is like the one above but without serviceResource, so the order has no location to
// use.
TEST_F(SkBlockSnapshotTest, AVolumeLackingAFieldTheOrderNeedsEndsWithTwoAndNoOrder) {
  Reply("GET Skarneth_Product_Package/getAllObjects", Package());
  Reply(
      "GET Skarneth_Network_Storage/12",
      R"({"billingItem":{"categoryCode":"storage_service_enterprise"},"storageTierLevel":"WRITEHEAVY_TIER",)"
      R"("storageType":{"keyName":"ENDURANCE_BLOCK_STORAGE"}})");
  auto result = Sk("block", {"snapshot-order", "12", "-s", "10", "-f"});
  EXPECT_EQ(result.exit_code, 2);
  // The error names the missing field by its full dotted path, after the general failure message.
  EXPECT_EQ(result.err,
            "Failed to order snapshot space for volume 12.Please verify your options and try "
            "again.\nThe API reply lacks the field serviceResource.datacenter.id.\n");
  // Reading the package and the volume is allowed, so each line is checked for placeOrder instead
  // of expecting no calls at all.
  for (const auto& line : Wire()) EXPECT_EQ(line.find("placeOrder"), std::string::npos) << line;
}

}  // namespace
}  // namespace zt::testing
