// The upgrade order of a virtual server against the fake API: the price each option takes
// from the package's items, the options that find none, and the order at a fixed clock.
#include <gtest/gtest.h>

#include "infra_api/session/session.h"
#include "infra_plugin/managers/virtualserver/virtual_server_manager.h"
#include "support/fake_infra_api.h"
#include "support/fake_platform.h"

namespace zt::infra_plugin::managers {
namespace {

using zt::testing::FakeResponse;

// Items of the virtual server package: one price each, its id telling which was taken.
constexpr const char* kItems = R"([
  {"description":"4 x 2.0 GHz Cores","capacity":4,
   "prices":[{"id":90,"locationGroupId":5,"categories":[{"categoryCode":"guest_core"}]},
             {"id":41,"categories":[{"categoryCode":"guest_core"}]}]},
  {"description":"Private 4 x 2.0 GHz Cores","capacity":4,
   "prices":[{"id":42,"categories":[{"categoryCode":"guest_core"}]}]},
  {"description":"2 GB","capacity":2,"prices":[{"id":22,"categories":[{"categoryCode":"ram"}]}]},
  {"description":"1 GB","capacity":1,"prices":[{"id":21,"categories":[{"categoryCode":"ram"}]}]},
  {"description":"8 GB","capacity":8,
   "prices":[{"id":98,"locationGroupId":5,"categories":[{"categoryCode":"ram"}]}]},
  {"description":"1 Gbps Private Network Uplink","capacity":1000,
   "prices":[{"id":81,"categories":[{"categoryCode":"port_speed"}]}]},
  {"description":"1 Gbps Public & Private Network Uplinks","capacity":1000,
   "prices":[{"id":82,"categories":[{"categoryCode":"port_speed"}]}]}
])";

// The platform must be declared before the API, which is constructed from it. Replies are
// registered and the clock is fixed before the manager is created, so a test has just to call
// UpgradeInstance and read what was sent.
class UpgradeTest : public ::testing::Test {
 protected:
  UpgradeTest() : api_(platform_) {
    session_.Endpoint = api_.http_rest_endpoint();
    session_.UserName = "user";
    session_.APIKey = "key";
    api_.Rest("GET", "Skarneth_Product_Package/getAllObjects.json", {200, R"([{"id":46}])"});
    api_.Rest("GET", "Skarneth_Product_Package/46/getItems.json", {200, kItems});
    api_.Rest("POST", "Skarneth_Product_Order/placeOrder.json", {200, R"({"orderId":777})"});
    // Starts from the system clock and replaces just the wall time, the part that ends up in the
    // order's maintenance window.
    WaitClock clock = SystemWaitClock();
    // 2017-06-01T10:00:00Z
    clock.Wall = [] { return std::chrono::system_clock::from_time_t(1496311200); };
    manager_ = NewVirtualServerManager(session_, clock);
  }
  // Gives the body of the latest order, or an empty string when none was placed, which the failing
  // rows rely on.
  std::string OrderBody() const {
    auto sent = platform_.RequestsTo("POST", "/rest/v3.1/Skarneth_Product_Order/placeOrder.json");
    return sent.empty() ? "" : sent.back().body;
  }

  zt::testing::FakePlatform platform_;
  zt::testing::FakeInfraApi api_;
  infra_api::session::Session session_;
  std::unique_ptr<VirtualServerManager> manager_;
};

// Zero leaves an option out. Memory is given in MB and divided by 1024 without a remainder: 1536
// becomes 1 and takes price 21, 512 becomes 0 and finds nothing. Prices with a location group are
// passed over, so 4 cores give 41 and not 90, and 8 GB fails because 98 is its one price. Two
// cores fail although a 2 GB item has that capacity, since the category must match too.
TEST_F(UpgradeTest, EachOptionTakesTheFirstFittingPriceValidEverywhere) {
  struct Case {
    int cpu, memory, network;
    bool private_cores;
    // The listed ids also fix the order of prices: cores, then memory, then network. For the
    // network, 82 is taken although the private uplink, 81, comes earlier with the same capacity.
    std::string prices;  // the order's prices, or the failure
  } cases[] = {
      {4, 0, 0, false, R"([{"id":41}])"},
      {4, 0, 0, true, R"([{"id":42}])"},
      {0, 2048, 0, false, R"([{"id":22}])"},
      {0, 1536, 0, false, R"([{"id":21}])"},
      {0, 512, 0, false, "Unable to find ram option with value 0."},
      {0, 8192, 0, false, "Unable to find ram option with value 8."},
      {0, 0, 1000, false, R"([{"id":82}])"},
      {2, 2048, 0, false, "Unable to find guest_core option with value 2."},
      {4, 2048, 1000, true, R"([{"id":42},{"id":22},{"id":82}])"},
      {0, 0, 0, false, "Unable to find price for upgrade."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prices);
    // Keeps OrderBody from returning the order of an earlier row, which would hide a wrongly
    // placed or missing one.
    platform_.ClearRequests();
    auto receipt = manager_->UpgradeInstance(123, c.cpu, c.memory, c.network, c.private_cores);
    // Expected prices are JSON arrays, so a leading bracket marks the rows that should succeed.
    if (c.prices.starts_with("[")) {
      ASSERT_TRUE(receipt) << receipt.error().message();
      EXPECT_EQ(receipt->OrderId, 777);
      EXPECT_NE(OrderBody().find(R"("prices":)" + c.prices), std::string::npos) << OrderBody();
    } else {
      ASSERT_FALSE(receipt);
      EXPECT_EQ(receipt.error().message(), c.prices);
      // One option that cannot be priced stops the whole order. In the row with 2 cores and 2048
      // MB the memory alone would have been found, yet nothing is sent.
      EXPECT_EQ(OrderBody(), "");
    }
  }
}

// Follows the whole chain: find the package by its type, read the items of package 46, place the
// order with the fixed clock's time in UTC.
TEST_F(UpgradeTest, OrdersThePackageWithAMaintenanceWindowNowInUtc) {
  ASSERT_TRUE(manager_->UpgradeInstance(123, 4, 0, 0, false));
  EXPECT_EQ(OrderBody(),
            R"({"parameters":[{"complexType":"Skarneth_Container_Product_Order_Virtual_Guest_)"
            R"(Upgrade","packageId":46,"prices":[{"id":41}],"properties":[{"name":)"
            R"("MAINTENANCE_WINDOW","value":"2017-06-01T10:00:00Z"}],"virtualGuests":)"
            R"([{"id":123}]},false]})");
  auto packages =
      platform_.RequestsTo("GET", "/rest/v3.1/Skarneth_Product_Package/getAllObjects.json");
  // Counted before the second upgrade below, which asks for the packages again.
  ASSERT_EQ(packages.size(), 1u);
  EXPECT_EQ(packages[0].Query("objectMask"), "mask[id,name,description,isActive,type.keyName]");
  EXPECT_EQ(packages[0].Query("objectFilter"),
            R"({"type":{"keyName":{"operation":"VIRTUAL_SERVER_INSTANCE"}}})");
  auto items = platform_.RequestsTo("GET", "/rest/v3.1/Skarneth_Product_Package/46/getItems.json");
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].Query("objectMask"),
            "mask[description,capacity,prices[id,locationGroupId,categories]]");

  // Replaces the constructor's reply for this path. With no package there is no id to read items
  // for, and the error names the type that was searched.
  api_.Rest("GET", "Skarneth_Product_Package/getAllObjects.json", {200, "[]"});
  auto none = manager_->UpgradeInstance(123, 4, 0, 0, false);
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().message(), "No package found for type: VIRTUAL_SERVER_INSTANCE.");
}

}  // namespace
}  // namespace zt::infra_plugin::managers
