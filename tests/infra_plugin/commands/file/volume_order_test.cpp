// "zt sk file volume-order" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/file/file_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// Orders an endurance volume in a named data center and checks the hint printed afterwards and the
// body of the order. The hint must carry the order id from the reply, 88.
TEST_F(SkFileTest, OrdersSendNoOsTypeAndTheFileCategory) {
  Reply("GET Skarneth_Location_Datacenter/getDatacenters", R"([{"id":1854895,"name":"dal09"}])");
  Reply("GET Skarneth_Product_Package/getAllObjects", Package());
  Reply("POST Skarneth_Product_Order/placeOrder", R"({"orderId":88})");
  auto result =
      Sk("file", {"volume-order", "-t", "endurance", "-s", "500", "-e", "2", "-d", "dal09", "-f"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_TRUE(result.out.ends_with(
      " sk file volume-list --order 88' to find this file volume after it is ready.\n"))
      << result.out;
  // Placing the order is the last request, so its body is the last one recorded.
  const std::string order = api_.Calls().back().request.body;
  EXPECT_EQ(order.find("osFormatType"), std::string::npos) << order;
  EXPECT_EQ(order.find("iops"), std::string::npos);
  // The closing brace keeps a longer id such as 310 from matching.
  EXPECT_NE(order.find(R"("id":31})"), std::string::npos) << "the storage_file price";
}

}  // namespace
}  // namespace zt::testing
