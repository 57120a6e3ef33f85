// The virtual server manager against the fake API: the readiness wait, on a clock that
// moves only when the wait sleeps (polls and pauses counted), and the upgrade order.
#include "infra_plugin/managers/virtual_server_manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "infra_api/session/session.h"
#include "support/fake_infra_api.h"
#include "support/fake_platform.h"

namespace zt::infra_plugin::managers {
namespace {

using namespace std::chrono_literals;
using zt::testing::FakeResponse;
using zt::testing::RecordedRequest;

// Builds the manager over canned REST replies, then compares what it returns with what reached the
// fake platform. Both fixtures lay the fake API over a platform, point a session at its REST
// endpoint and pass a clock along with the session. Rest sets the reply for a path, and setting
// the same path again takes over from the earlier reply, which several tests rely on. The
// platform's request log shows how often the manager called and what it sent, so tests that count
// a second round clear the log first.
constexpr const char* kProvisioned = R"({"id":5,"provisionDate":"2017-01-01T00:00:00Z"})";
constexpr const char* kLoading = R"({"id":5})";

class InstanceIsReadyTest : public ::testing::Test {
 protected:
  InstanceIsReadyTest() : api_(platform_) {
    session_.Endpoint = api_.http_rest_endpoint();
    session_.UserName = "user";
    session_.APIKey = "key";
  }

  // The replies of the server's polls in order; the last one repeats.
  void Polls(std::vector<std::string> replies) {
    // Needs at least one reply, because size() - 1 would wrap around on an empty list. The counter
    // is held through a shared pointer since an atomic cannot be copied, and copies of the handler
    // must go on counting together.
    api_.Rest("GET", "Skarneth_Virtual_Guest/5.json",
              [replies, n = std::make_shared<std::atomic<std::size_t>>(0)](const RecordedRequest&) {
                // With three replies the polls read index 0, 1, 2, 2 and so on: the counter keeps
                // growing while the index stops at the last reply.
                std::size_t at = std::min((*n)++, replies.size() - 1);
                return FakeResponse{200, replies[at]};
              });
  }
  // Counts since the last ClearRequests. The log is searched by the full path with its /rest/v3.1
  // prefix, while Rest takes the path without it.
  std::size_t PollCount() const {
    return platform_.RequestsTo("GET", "/rest/v3.1/Skarneth_Virtual_Guest/5.json").size();
  }

  // Runs one wait on a new manager. The fake time is not reset between calls, so a second Check in
  // a test starts where the first one ended.
  VirtualServerManager::ReadyCheck Check(std::chrono::steady_clock::duration wait) {
    auto start = now_;
    auto manager =
        NewVirtualServerManager(session_, {[this] { return now_; },
                                           [this](std::chrono::steady_clock::duration pause) {
                                             // Recording the pause and moving the time belong
                                             // together: without the step forward, a server that
                                             // stays unprovisioned would never reach its deadline.
                                             sleeps_.push_back(pause);
                                             now_ += pause;
                                           }});
    // The manager takes a point in time, not a length, so the wait is added to the time read at
    // the start.
    return manager->InstanceIsReady(5, start + wait);
  }

  // Declared before api_, whose constructor takes it; the reverse order of destruction then ends
  // the API first.
  zt::testing::FakePlatform platform_;
  zt::testing::FakeInfraApi api_;
  infra_api::session::Session session_;
  std::chrono::steady_clock::time_point now_{};
  std::vector<std::chrono::steady_clock::duration> sleeps_;
};

// The first two cases answer the ping with true and still expect "not ready", so a halted or
// paused power state outweighs a good ping.
TEST_F(InstanceIsReadyTest, AProvisionedServerIsJudgedByTheFirstPoll) {
  struct Case {
    std::string reply;
    std::string pingable;
    bool ready;
    std::string reason;
  } cases[] = {
      {R"({"id":5,"provisionDate":"2017-01-01T00:00:00Z","powerState":{"keyName":"HALTED"}})",
       "true", false, "Virtual guest instance 5 is power off."},
      {R"({"id":5,"provisionDate":"2017-01-01T00:00:00Z","powerState":{"keyName":"PAUSED"}})",
       "true", false, "Virtual guest instance 5 is paused."},
      // No power state leaves it to the ping.
      {kProvisioned, "false", false, "Virtual guest instance 5 is not reachable."},
      {kProvisioned, "true", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    // Without this the poll count would add up over the cases and the expected 1 would fail from
    // the second case on.
    platform_.ClearRequests();
    Polls({c.reply});
    api_.Rest("GET", "Skarneth_Virtual_Guest/5/isPingable.json", {200, c.pingable});
    auto check = Check(60s);
    EXPECT_FALSE(check.Failure);
    EXPECT_EQ(check.State.Ready, c.ready);
    EXPECT_EQ(check.State.Reason, c.reason);
    EXPECT_EQ(PollCount(), 1u);
    // The pauses are not cleared between cases, so this also proves that no earlier case slept,
    // although each had 60 seconds left.
    EXPECT_TRUE(sleeps_.empty());
  }
}

// The deadline equals the start time here. The poll has to come before the deadline is looked at,
// or there would be no reason to report.
TEST_F(InstanceIsReadyTest, APassedDeadlineStillGetsOnePoll) {
  Polls({kLoading});
  auto check = Check(0s);
  EXPECT_FALSE(check.State.Ready);
  EXPECT_EQ(check.State.Reason, "Virtual guest instance 5 is loading operating system.");
  EXPECT_EQ(PollCount(), 1u);
  EXPECT_TRUE(sleeps_.empty());
}

TEST_F(InstanceIsReadyTest, WaitsAtMostASecondBetweenPollsWhileLoadingOrReloading) {
  // Reloading: the active transaction is the last reload.
  constexpr const char* kReloading =
      R"({"id":5,"provisionDate":"2017-01-01T00:00:00Z","activeTransaction":{"id":9},)"
      R"("lastOperatingSystemReload":{"id":9}})";
  // The reloading reply has a provision date, yet it must not count as ready: its active
  // transaction and last reload share id 9.
  Polls({kLoading, kReloading, kLoading});
  auto check = Check(2500ms);
  EXPECT_EQ(check.State.Reason, "Virtual guest instance 5 is loading operating system.");
  // Polls fall at 0, 1, 2 and 2.5 seconds. The last pause is cut to the 500 ms that remain, and
  // the poll after it repeats the third reply.
  EXPECT_EQ(sleeps_, (std::vector<std::chrono::steady_clock::duration>{1s, 1s, 500ms}));
  EXPECT_EQ(PollCount(), 4u);

  platform_.ClearRequests();
  sleeps_.clear();
  api_.Rest("GET", "Skarneth_Virtual_Guest/5/isPingable.json", {200, "true"});
  // The third poll finds the server provisioned, which leads on to the ping, so its route must be
  // set as well. Three polls have two pauses between them.
  Polls({kLoading, kLoading, kProvisioned});
  EXPECT_TRUE(Check(10s).State.Ready);
  EXPECT_EQ(PollCount(), 3u);
  EXPECT_EQ(sleeps_.size(), 2u);
}

// The error ends the wait after one poll with ten seconds left. The result then carries both the
// failure, with the API's code, and a general reason in the state.
TEST_F(InstanceIsReadyTest, AFailedCallEndsTheWaitWithItsError) {
  api_.Rest("GET", "Skarneth_Virtual_Guest/5.json",
            {404, R"({"error":"gone","code":"Skarneth_Exception_ObjectNotFound"})"});
  auto check = Check(10s);
  ASSERT_TRUE(check.Failure);
  EXPECT_NE(check.Failure->message().find("Skarneth_Exception_ObjectNotFound"), std::string::npos);
  EXPECT_EQ(check.State.Reason, "Failed to get this virtual guest instance.");
  EXPECT_EQ(PollCount(), 1u);
}

// The upgrade order of a virtual server against the fake API: the price each option takes
// from the package's items, the options that find none, and the order at a fixed clock.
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

// Sets the routes an upgrade walks through in order: the package list, the items of package 46,
// then the order itself.
class UpgradeTest : public ::testing::Test {
 protected:
  UpgradeTest() : api_(platform_) {
    session_.Endpoint = api_.http_rest_endpoint();
    session_.UserName = "user";
    session_.APIKey = "key";
    api_.Rest("GET", "Skarneth_Product_Package/getAllObjects.json", {200, R"([{"id":46}])"});
    api_.Rest("GET", "Skarneth_Product_Package/46/getItems.json", {200, kItems});
    api_.Rest("POST", "Skarneth_Product_Order/placeOrder.json", {200, R"({"orderId":777})"});
    // Only the wall clock is replaced, since the order's maintenance window is written from it.
    WaitClock clock = SystemWaitClock();
    // 2017-06-01T10:00:00Z
    clock.Wall = [] { return std::chrono::system_clock::from_time_t(1496311200); };
    manager_ = NewVirtualServerManager(session_, clock);
  }
  // An empty text means that no order was sent, which the failing cases check for; otherwise the
  // latest order counts.
  std::string OrderBody() const {
    auto sent = platform_.RequestsTo("POST", "/rest/v3.1/Skarneth_Product_Order/placeOrder.json");
    return sent.empty() ? "" : sent.back().body;
  }

  zt::testing::FakePlatform platform_;
  zt::testing::FakeInfraApi api_;
  infra_api::session::Session session_;
  std::unique_ptr<VirtualServerManager> manager_;
};

// Price 90 comes first for 4 cores but belongs to a location group, so 41 is taken. Memory is
// given in MB and divided down to whole GB: 1536 gives 1 and price 21, 512 gives 0 and fails. 8 GB
// exists, but its only price is bound to a location group. Network 1000 takes 82, the public and
// private uplink, though 81 stands earlier. A zero leaves its option out, and prices follow the
// order cores, memory, network.
TEST_F(UpgradeTest, EachOptionTakesTheFirstFittingPriceValidEverywhere) {
  struct Case {
    int cpu, memory, network;
    bool private_cores;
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
    platform_.ClearRequests();
    auto receipt = manager_->UpgradeInstance(123, c.cpu, c.memory, c.network, c.private_cores);
    // A price list begins with a bracket and a failure text does not, which is how one column
    // serves both outcomes.
    if (c.prices.starts_with("[")) {
      ASSERT_TRUE(receipt) << receipt.error().message();
      EXPECT_EQ(receipt->OrderId, 777);
      EXPECT_NE(OrderBody().find(R"("prices":)" + c.prices), std::string::npos) << OrderBody();
    } else {
      ASSERT_FALSE(receipt);
      EXPECT_EQ(receipt.error().message(), c.prices);
      // One option without a price stops the whole upgrade: 2 cores with 2048 MB sends nothing,
      // even though the memory has a price.
      EXPECT_EQ(OrderBody(), "");
    }
  }
}

TEST_F(UpgradeTest, OrdersThePackageWithAMaintenanceWindowNowInUtc) {
  ASSERT_TRUE(manager_->UpgradeInstance(123, 4, 0, 0, false));
  // The whole body is compared as text, so the order of the keys counts too. The parameters array
  // has two elements, the order container and a bare false.
  EXPECT_EQ(OrderBody(),
            R"({"parameters":[{"complexType":"Skarneth_Container_Product_Order_Virtual_Guest_)"
            R"(Upgrade","packageId":46,"prices":[{"id":41}],"properties":[{"name":)"
            R"("MAINTENANCE_WINDOW","value":"2017-06-01T10:00:00Z"}],"virtualGuests":)"
            R"([{"id":123}]},false]})");
  auto packages =
      platform_.RequestsTo("GET", "/rest/v3.1/Skarneth_Product_Package/getAllObjects.json");
  ASSERT_EQ(packages.size(), 1u);
  EXPECT_EQ(packages[0].Query("objectMask"), "mask[id,name,description,isActive,type.keyName]");
  EXPECT_EQ(packages[0].Query("objectFilter"),
            R"({"type":{"keyName":{"operation":"VIRTUAL_SERVER_INSTANCE"}}})");
  auto items = platform_.RequestsTo("GET", "/rest/v3.1/Skarneth_Product_Package/46/getItems.json");
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].Query("objectMask"),
            "mask[description,capacity,prices[id,locationGroupId,categories]]");

  // Replaces the package list set by the fixture with an empty one, so the upgrade must fail
  // before it has a package id to ask items for.
  api_.Rest("GET", "Skarneth_Product_Package/getAllObjects.json", {200, "[]"});
  auto none = manager_->UpgradeInstance(123, 4, 0, 0, false);
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().message(), "No package found for type: VIRTUAL_SERVER_INSTANCE.");
}

}  // namespace
}  // namespace zt::infra_plugin::managers
