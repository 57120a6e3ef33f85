// "zt sk loadbal create" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/loadbal/loadbal_fixture.h"

namespace zt::testing {
namespace {

// Orders a balancer by turning the data center's name into an id and placing the order with it.
// Three runs share the scripted listing: one succeeds, one names an unknown data center, and one
// is declined at the question.
TEST_F(SkLoadbalTest, CreateOrdersByTheDatacentersIdAndNamesTheOrder) {
  // The match is exact and the first one wins: "DAL09" with id 1 is passed over for its case, and
  // id 3 is taken before id 4.
  Reply("GET Skarneth_Location/getDatacenters",
        {{200, R"([{"id":1,"name":"DAL09"},{"id":3,"name":"dal09"},{"id":4,"name":"dal09"}])"}});
  Reply("POST Skarneth_Product_Order/placeOrder", {{200, R"({"orderId":901})"}});
  auto placed = zt_.Run({"sk", "loadbal", "create", "0", "dal09", "-f"});
  EXPECT_EQ(placed.exit_code, 0) << placed.err;
  // Searching backwards from position 0 makes this a prefix test. The text between this prefix and
  // the piece checked next is left open.
  EXPECT_EQ(placed.out.rfind("OK\nOrder 901 was placed.\nLoad balancer is being created. Run '", 0),
            0u)
      << placed.out;
  EXPECT_NE(placed.out.find(
                "zt sk loadbal list --order 901' to find this load balancer after it is ready.\n"),
            std::string::npos)
      << placed.out;
  EXPECT_EQ(
      EditBody(),
      R"({"parameters":[{"complexType":"Skarneth_Container_Product_Order_Network_LoadBalancer",)"
      R"("location":"3","packageId":0,"prices":[{"id":0}],"quantity":1},false]})");
  auto unknown = zt_.Run({"sk", "loadbal", "create", "1", "ams01", "-f"});
  EXPECT_EQ(unknown.exit_code, 2);
  EXPECT_EQ(unknown.err,
            "Failed to create load balancer with price ID 1 on ams01.\n"
            "No data center is found with name ams01\n");
  // The listing and the order from the first run plus the listing from the second; no order
  // followed the unknown name.
  EXPECT_EQ(Wire().size(), 3u);
  auto declined = zt_.Run({"sk", "loadbal", "create", "1", "dal09"}, "n\n");
  EXPECT_EQ(declined.exit_code, 0);
  EXPECT_NE(declined.out.find("Aborted."), std::string::npos) << declined.out;
  // The count has not moved, so the question comes before the data center look-up. Declining is
  // not an error and exits with 0.
  EXPECT_EQ(Wire().size(), 3u);
}

}  // namespace
}  // namespace zt::testing
