// Hidden input on a real console: the test runs itself again on a console of its own (a
// pseudo console), where the child holds its reading at a step and sends itself Ctrl-C
// there. Its interrupt callback ends it with 2 only when the echo is back by then.
#include "platform/hidden_input.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "windows/platform/pseudo_console.h"

namespace zt::platform {
namespace {

// Names the step at which the child interrupts itself: "echo-off" or "echo-coming-back".
constexpr char kHoldVariable[] = "ZT_TEST_HIDDEN_INPUT_HOLD";

constexpr DWORD kEchoWasBack = 2;
constexpr DWORD kEchoWasOff = 3;
constexpr DWORD kNoConsole = 4;
constexpr DWORD kNotInterrupted = 5;

const char* StepName(HiddenInputStep step) {
  switch (step) {
    case HiddenInputStep::kEchoOff:
      return "echo-off";
    case HiddenInputStep::kEchoComingBack:
      return "echo-coming-back";
    case HiddenInputStep::kStopCaught:  // no stops on Windows
      break;
  }
  return "";
}

// Ctrl-C to every process on the console (the child alone), then a wait for the control
// handler's thread to end the process (a minute at most, a guard against a hung test).
void InterruptAtTheNamedStep(HiddenInputStep step) {
  const char* wanted = std::getenv(kHoldVariable);
  if (wanted == nullptr || std::strcmp(wanted, StepName(step)) != 0) return;
  GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
  Sleep(60 * 1000);
}

HANDLE ConsoleInput() {
  return CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

// The child side: the echo goes off and comes back at once, interrupted at the named step.
TEST(HiddenInputWindowsChild, InterruptedAtTheNamedStep) {
  if (std::getenv(kHoldVariable) == nullptr) GTEST_SKIP() << "runs only under the console test";
  HANDLE input = ConsoleInput();
  SetStdHandle(STD_INPUT_HANDLE, input);
  SetHiddenInputStepHook(InterruptAtTheNamedStep);
  auto hidden = HiddenInputMode::Start([input](int signal) {
    DWORD mode = 0;
    bool echo = GetConsoleMode(input, &mode) && (mode & ENABLE_ECHO_INPUT) != 0;
    ExitProcess(signal == SIGINT && echo ? kEchoWasBack : kEchoWasOff);
  });
  if (!hidden) ExitProcess(kNoConsole);
  hidden->reset();
  ExitProcess(kNotInterrupted);
}

// Ctrl-C right after the echo went off, and right before the mode comes back on the ordinary
// way out: the handler is there both times and puts the echo back before the callback runs.
TEST(HiddenInputWindowsTest, InterruptAtEitherStepFindsTheEchoBack) {
  for (const char* step : {"echo-off", "echo-coming-back"}) {
    auto code = RunTestOnAConsoleOfItsOwn("HiddenInputWindowsChild.InterruptedAtTheNamedStep",
                                          kHoldVariable, step);
    ASSERT_TRUE(code) << step;
    EXPECT_EQ(*code, kEchoWasBack) << step;
  }
}

}  // namespace
}  // namespace zt::platform
