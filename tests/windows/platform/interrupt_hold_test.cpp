// The hold of the console's interrupts on a real console: the test runs itself again on a
// console of its own (a pseudo console), where the child sends itself Ctrl-C or Ctrl-Break
// during a hold, behind a handler of its own that tells when the event reached it.
#include <windows.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "platform/signals.h"
#include "windows/platform/pseudo_console.h"

namespace zt::platform {
namespace {

// Names the event the child sends itself: "ctrl-c" or "ctrl-break".
constexpr char kEventVariable[] = "ZT_TEST_INTERRUPT_HOLD_EVENT";

constexpr DWORD kReachedAfterTheHold = 2;
constexpr DWORD kReachedDuringTheHold = 3;
constexpr DWORD kNeverReached = 4;

std::atomic<bool> g_hold_ended{false};

BOOL WINAPI ChildOwnHandler(DWORD) {
  ExitProcess(g_hold_ended.load() ? kReachedAfterTheHold : kReachedDuringTheHold);
}

// The child side: its own handler first, as a caller's or the system's is; then the hold,
// the event, and time enough for the event to arrive before the hold ends.
TEST(InterruptHoldWindowsChild, SendsItselfTheEventDuringAHold) {
  const char* event = std::getenv(kEventVariable);
  if (event == nullptr) GTEST_SKIP() << "runs only under the console test";
  SetConsoleCtrlHandler(ChildOwnHandler, TRUE);
  {
    InterruptHold hold;
    GenerateConsoleCtrlEvent(std::strcmp(event, "ctrl-c") == 0 ? CTRL_C_EVENT : CTRL_BREAK_EVENT,
                             0);
    Sleep(500);
    g_hold_ended.store(true);
  }
  Sleep(60 * 1000);  // a guard against a hung test
  ExitProcess(kNeverReached);
}

TEST(InterruptHoldWindowsTest, AnEventDuringTheHoldIsHandedOnWhenItEnds) {
  for (const char* event : {"ctrl-c", "ctrl-break"}) {
    auto code = RunTestOnAConsoleOfItsOwn(
        "InterruptHoldWindowsChild.SendsItselfTheEventDuringAHold", kEventVariable, event);
    ASSERT_TRUE(code) << event;
    EXPECT_EQ(*code, kReachedAfterTheHold) << event;
  }
}

}  // namespace
}  // namespace zt::platform
