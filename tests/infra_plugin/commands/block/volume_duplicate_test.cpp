// "zt sk block volume-duplicate" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/block/volume_fixture.h"

namespace zt::testing {
namespace {

TEST_F(SkBlockVolumeTest, DuplicatePrintsTheReceiptAndTheHint) {
  Reply(
      "GET Skarneth_Network_Storage/7",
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
  EXPECT_NE(
      result.out.find(" sk block volume-list --order 555' to find this block volume after it is "
                      "ready.\n"),
      std::string::npos);
  auto wire = Wire();
  ASSERT_EQ(wire.size(), 3u);
  EXPECT_EQ(wire[0],
            "GET Skarneth_Network_Storage/7.json?objectMask=mask[id,billingItem.location,"
            "snapshotCapacityGb,storageType.keyName,capacityGb,originalVolumeSize,provisionedIops,"
            "storageTierLevel,osType.keyName]");
  // Size and IOPS from the origin, snapshot space from the origin, the OS type from the origin.
  EXPECT_NE(wire[2].find(
                R"("complexType":"Skarneth_Container_Product_Order_Network_Storage_AsAService")"),
            std::string::npos)
      << wire[2];
  EXPECT_NE(wire[2].find(R"("duplicateOriginVolumeId":7)"), std::string::npos);
  EXPECT_EQ(wire[2].find("duplicateOriginSnapshotId"), std::string::npos);
  EXPECT_NE(wire[2].find(R"("iops":1000)"), std::string::npos);
  EXPECT_NE(wire[2].find(R"("osFormatType":{"keyName":"LINUX"})"), std::string::npos);
  EXPECT_NE(wire[2].find(R"("location":"449494")"), std::string::npos);
  EXPECT_NE(wire[2].find(R"("volumeSize":100)"), std::string::npos);
}

}  // namespace
}  // namespace zt::testing
