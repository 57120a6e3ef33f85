// The interrupt watch catches what would end or stop the process and leaves the rest as it
// found it: an ignored signal stays ignored (a run under nohup), and the handler that was in place
// before is back when the watch ends (a caller's own, or a bounded child's guard).
#include "platform/signals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace zt::platform {
namespace {

std::atomic<int> g_signals_test_own_calls{0};
void SignalsTestOwnHandler(int) { g_signals_test_own_calls.fetch_add(1); }

struct sigaction SetSignalAction(int signal, void (*handler)(int)) {
  struct sigaction action {};
  struct sigaction previous {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, &previous);
  return previous;
}

void (*HandlerOf(int signal))(int) {
  struct sigaction current {};
  ::sigaction(signal, nullptr, &current);
  return current.sa_handler;
}

TEST(InterruptWatchTest, LeavesAnIgnoredSignalAloneAndPutsBackTheHandlerItFound) {
  struct sigaction hang_up = SetSignalAction(SIGHUP, SIG_IGN);
  struct sigaction user = SetSignalAction(SIGUSR1, SignalsTestOwnHandler);
  std::mutex lock;
  std::vector<int> caught;
  {
    InterruptWatch watch([&](int signal) {
      std::lock_guard guard(lock);
      caught.push_back(signal);
    });
    // Each is handled before raise returns, so the watch hears them in this order.
    ::raise(SIGHUP);
    ::raise(SIGUSR1);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      {
        std::lock_guard guard(lock);
        if (!caught.empty()) break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  EXPECT_EQ(caught, std::vector<int>{SIGUSR1});
  EXPECT_EQ(g_signals_test_own_calls.load(), 0);
  EXPECT_EQ(HandlerOf(SIGHUP), SIG_IGN);
  EXPECT_EQ(HandlerOf(SIGUSR1), &SignalsTestOwnHandler);
  ::sigaction(SIGHUP, &hang_up, nullptr);
  ::sigaction(SIGUSR1, &user, nullptr);
}

// A stop is caught only where it would stop the process: ignored on entry (a shell without
// job control), it stays ignored; a handler found comes back when the watch ends.
TEST(InterruptWatchTest, CatchesAStopOnlyWhereItWouldStopAndPutsBackWhatItFound) {
  for (void (*found)(int) : {SIG_DFL, SIG_IGN, &SignalsTestOwnHandler}) {
    struct sigaction before = SetSignalAction(SIGTSTP, found);
    {
      InterruptWatch watch(nullptr);
      watch.CatchStops([] {}, [] {});
      void (*during)(int) = HandlerOf(SIGTSTP);
      if (found == SIG_IGN) {
        EXPECT_EQ(during, SIG_IGN);
      } else {
        EXPECT_NE(during, found);
        EXPECT_NE(during, SIG_IGN);
      }
    }
    EXPECT_EQ(HandlerOf(SIGTSTP), found);
    ::sigaction(SIGTSTP, &before, nullptr);
  }
}

}  // namespace
}  // namespace zt::platform
