// The readiness wait of the virtual server manager against the fake API, on a clock that
// moves only when the wait sleeps: polls and pauses counted.
#include "infra_plugin/managers/virtualserver/virtual_server_manager.h"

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
    api_.Rest("GET", "Skarneth_Virtual_Guest/5.json",
              [replies, n = std::make_shared<std::atomic<std::size_t>>(0)](const RecordedRequest&) {
                std::size_t at = std::min((*n)++, replies.size() - 1);
                return FakeResponse{200, replies[at]};
              });
  }
  std::size_t PollCount() const {
    return platform_.RequestsTo("GET", "/rest/v3.1/Skarneth_Virtual_Guest/5.json").size();
  }

  VirtualServerManager::ReadyCheck Check(std::chrono::steady_clock::duration wait) {
    auto start = now_;
    auto manager = NewVirtualServerManager(
        session_, {[this] { return now_; },
                   [this](std::chrono::steady_clock::duration pause) {
                     sleeps_.push_back(pause);
                     now_ += pause;
                   }});
    return manager->InstanceIsReady(5, start + wait);
  }

  zt::testing::FakePlatform platform_;
  zt::testing::FakeInfraApi api_;
  infra_api::session::Session session_;
  std::chrono::steady_clock::time_point now_{};
  std::vector<std::chrono::steady_clock::duration> sleeps_;
};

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
    platform_.ClearRequests();
    Polls({c.reply});
    api_.Rest("GET", "Skarneth_Virtual_Guest/5/isPingable.json", {200, c.pingable});
    auto check = Check(60s);
    EXPECT_FALSE(check.Failure);
    EXPECT_EQ(check.State.Ready, c.ready);
    EXPECT_EQ(check.State.Reason, c.reason);
    EXPECT_EQ(PollCount(), 1u);
    EXPECT_TRUE(sleeps_.empty());
  }
}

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
  Polls({kLoading, kReloading, kLoading});
  auto check = Check(2500ms);
  EXPECT_EQ(check.State.Reason, "Virtual guest instance 5 is loading operating system.");
  EXPECT_EQ(sleeps_, (std::vector<std::chrono::steady_clock::duration>{1s, 1s, 500ms}));
  EXPECT_EQ(PollCount(), 4u);

  platform_.ClearRequests();
  sleeps_.clear();
  api_.Rest("GET", "Skarneth_Virtual_Guest/5/isPingable.json", {200, "true"});
  Polls({kLoading, kLoading, kProvisioned});
  EXPECT_TRUE(Check(10s).State.Ready);
  EXPECT_EQ(PollCount(), 3u);
  EXPECT_EQ(sleeps_.size(), 2u);
}

TEST_F(InstanceIsReadyTest, AFailedCallEndsTheWaitWithItsError) {
  api_.Rest("GET", "Skarneth_Virtual_Guest/5.json",
            {404, R"({"error":"gone","code":"Skarneth_Exception_ObjectNotFound"})"});
  auto check = Check(10s);
  ASSERT_TRUE(check.Failure);
  EXPECT_NE(check.Failure->message().find("Skarneth_Exception_ObjectNotFound"), std::string::npos);
  EXPECT_EQ(check.State.Reason, "Failed to get this virtual guest instance.");
  EXPECT_EQ(PollCount(), 1u);
}

}  // namespace
}  // namespace zt::infra_plugin::managers
