// "zt sk file snapshot-order" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/file/file_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// -u=false orders new space under both, as no -u does; -u upgrades.
TEST_F(SkFileTest, UpgradeMeansItsValueUnderBlockAndFile) {
  Reply("GET Skarneth_Product_Package/getAllObjects", Package());
  Reply(
      "GET Skarneth_Network_Storage/5",
      R"({"serviceResource":{"datacenter":{"id":3}},"billingItem":{"categoryCode":"storage_service_enterprise"},)"
      R"("iops":"1000","storageType":{"keyName":"PERFORMANCE_FILE_STORAGE"}})");
  Reply("POST Skarneth_Product_Order/placeOrder", R"({"orderId":1})");
  for (const std::string space : {"block", "file"}) {
    for (const std::string flag : {"-u=false", "-u"}) {
      auto result = Sk(space, {"snapshot-order", "5", "-s", "10", flag, "-f"});
      ASSERT_EQ(result.exit_code, 0) << space << flag << result.err;
      const bool upgrade =
          api_.Calls().back().request.body.find("SnapshotSpace_Upgrade") != std::string::npos;
      EXPECT_EQ(upgrade, flag == "-u") << space << flag;
    }
  }
}

}  // namespace
}  // namespace zt::testing
