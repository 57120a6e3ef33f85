// "zt sk loadbal routing-types" and the other sorted listings, create-options among
// them, through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/loadbal/loadbal_fixture.h"

namespace zt::testing {
namespace {

TEST_F(SkLoadbalTest, LookupListsAndPriceOptionsAreSorted) {
  Reply(
      "GET "
      "Skarneth_Network_Application_Delivery_Controller_LoadBalancer_Routing_Type/getAllObjects",
      {{200, R"([{"id":3,"name":"TCP"},{"id":2,"name":"HTTP"}])"}});
  auto types = zt_.Run({"sk", "loadbal", "routing-types"});
  EXPECT_EQ(types.exit_code, 0) << types.err;
  EXPECT_EQ(types.out, "ID   Name   \n2    HTTP   \n3    TCP   \n");
  Reply(
      "GET Skarneth_Product_Package/0/getItems",
      {{200,
        R"([{"description":"Load Balancer 250","capacity":250,"prices":[{"id":8,"recurringFee":"10.5"}]},)"
        R"({"capacity":1},)"
        R"({"description":"Load Balancer 100","capacity":100.7,"prices":[{"id":9,"recurringFee":"9.99"}]}])"},
       {200, R"([{"capacity":1}])"}});
  auto options = zt_.Run({"sk", "loadbal", "create-options"});
  EXPECT_EQ(options.exit_code, 0) << options.err;
  EXPECT_EQ(options.out,
            "Price ID   Capacity   Description         Price   \n"
            "9          100        Load Balancer 100   9.99   \n"
            "8          250        Load Balancer 250   10.50   \n");
  auto empty = zt_.Run({"sk", "loadbal", "create-options"});
  EXPECT_EQ(empty.exit_code, 2);
  EXPECT_EQ(empty.err,
            "Failed to get load balancer product packages.No product item found for "
            "load balancer\n");
}

}  // namespace
}  // namespace zt::testing
