// The hold of the console's interrupts on a real console: the test runs itself again on a
// console of its own (a pseudo console), where the child sends itself Ctrl-C or Ctrl-Break
// during a hold, behind a handler of its own that tells when the event reached it.
#include <windows.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/signals.h"
#include "windows/platform/pseudo_console.h"

namespace zt::platform {
namespace {

// Names the event the child sends itself: "ctrl-c" or "ctrl-break"; with "-unheld" after
// it, without a hold.
constexpr char kEventVariable[] = "ZT_TEST_INTERRUPT_HOLD_EVENT";

constexpr DWORD kReachedAfterTheHold = 2;
constexpr DWORD kReachedDuringTheHold = 3;
constexpr DWORD kNeverReached = 4;

std::atomic<bool> g_hold_ended{false};

BOOL WINAPI ChildOwnHandler(DWORD) {
  ExitProcess(g_hold_ended.load() ? kReachedAfterTheHold : kReachedDuringTheHold);
}

// The child side: its own handler first, as a caller's or the system's is; then the hold,
// the event, and time enough for the event to arrive before the hold ends. Without a hold,
// the event alone: whether the console delivers it at all.
TEST(InterruptHoldWindowsChild, SendsItselfTheEventDuringAHold) {
  const char* event = std::getenv(kEventVariable);
  if (event == nullptr) GTEST_SKIP() << "runs only under the console test";
  const std::string name = event;
  const DWORD sent = name.starts_with("ctrl-c") ? CTRL_C_EVENT : CTRL_BREAK_EVENT;
  SetConsoleCtrlHandler(ChildOwnHandler, TRUE);
  if (name.ends_with("-unheld")) {
    g_hold_ended.store(true);
    GenerateConsoleCtrlEvent(sent, 0);
    Sleep(5000);
    ExitProcess(kNeverReached);
  } else {
    InterruptHold hold;
    GenerateConsoleCtrlEvent(sent, 0);
    Sleep(500);
    g_hold_ended.store(true);
  }
  Sleep(60 * 1000);  // a guard against a hung test
  ExitProcess(kNeverReached);
}

std::optional<DWORD> RunChild(const std::string& event) {
  return RunTestOnAConsoleOfItsOwn("InterruptHoldWindowsChild.SendsItselfTheEventDuringAHold",
                                   kEventVariable, event);
}

TEST(InterruptHoldWindowsTest, ACtrlCDuringTheHoldIsHandedOnWhenItEnds) {
  auto code = RunChild("ctrl-c");
  ASSERT_TRUE(code);
  EXPECT_EQ(*code, kReachedAfterTheHold);
}

// Wine's consoles deliver no Ctrl-Break that GenerateConsoleCtrlEvent sends to every process
// on the console, held or not: the hold of one is tested where the console delivers it.
TEST(InterruptHoldWindowsTest, ACtrlBreakDuringTheHoldIsHandedOnWhenItEnds) {
  auto unheld = RunChild("ctrl-break-unheld");
  ASSERT_TRUE(unheld);
  if (*unheld != kReachedAfterTheHold) GTEST_SKIP() << "this console delivers no Ctrl-Break";
  auto code = RunChild("ctrl-break");
  ASSERT_TRUE(code);
  EXPECT_EQ(*code, kReachedAfterTheHold);
}

}  // namespace
}  // namespace zt::platform
