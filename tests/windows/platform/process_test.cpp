// Child processes through CreateProcessW, checked with a program that echoes its argv.
#include "platform/process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/env.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/windows_argument_cases.h"
#include "support/temp_dir.h"

namespace zt::platform {
namespace {

std::string EchoProgram() { return JoinPath({DirName(ExecutablePath()), "argv_echo.exe"}); }

std::string Echoed(const std::vector<std::string>& args) {
  std::string out;
  for (const auto& arg : args) out += std::to_string(arg.size()) + ":" + arg + "\n";
  return out;
}

TEST(WindowsProcess, ArgumentsReachTheChildExactly) {
  std::vector<std::string> args;
  for (const auto& c : testing::WindowsArgumentCases()) args.push_back(c.argument);
  ChildSpec child{EchoProgram(), args, std::nullopt, std::nullopt};
  auto result = RunCaptured(child);
  ASSERT_TRUE(result) << result.error().message();
  EXPECT_EQ(result->standard_output, Echoed(args));
  EXPECT_EQ(result->standard_error, "to stderr\n");
  EXPECT_EQ(result->exit_code, 0);
}

TEST(WindowsProcess, PassesEnvironmentInputAndExitCode) {
  ChildSpec child{EchoProgram(),
                  {"x"},
                  WithVariable(WithVariable(CurrentEnvironment(), "ZT_ECHO_EXIT_CODE", "7"),
                               "ZT_ECHO_STDIN", "1"),
                  std::string("typed\r\nline")};
  std::string output;
  auto code = RunWithOutput(child, [&](std::string_view chunk) { output.append(chunk); });
  ASSERT_TRUE(code) << code.error().message();
  EXPECT_EQ(*code, 7);
  // Both streams in one, and the input's bytes unchanged (no line-end translation).
  EXPECT_NE(output.find("1:x\nstdin:typed\r\nline\n"), std::string::npos) << output;
  EXPECT_NE(output.find("to stderr\n"), std::string::npos) << output;
}

TEST(WindowsProcess, SearchPathFindsExeByBareNameAndSkipsRelativeEntries) {
  std::string dir = DirName(ExecutablePath());
  EXPECT_EQ(FindInSearchPath("argv_echo", ".;relative;" + dir), EchoProgram());
  EXPECT_EQ(FindInSearchPath("argv_echo", ".;relative"), std::nullopt);
  ChildSpec child{"argv_echo", {"found"}, Environment{"PATH=" + dir}, std::nullopt};
  auto result = RunCaptured(child);
  ASSERT_TRUE(result) << result.error().message();
  EXPECT_EQ(result->standard_output, "5:found\n");
}

TEST(WindowsProcess, MissingProgramIsAnErrorNotAnExitCode) {
  ChildSpec child{"zt-no-such-program", {}, Environment{"PATH=C:\\nowhere"}, std::nullopt};
  auto result = RunAndWait(child);
  ASSERT_FALSE(result);
  EXPECT_NE(result.error().message().find("zt-no-such-program"), std::string::npos);
}

}  // namespace
}  // namespace zt::platform

namespace zt::platform {
namespace {

TEST(WindowsProcess, BoundedCaptureEndsAChildThatPrintsTooMuch) {
  std::vector<std::string> args(2000, std::string(100, 'x'));
  ChildSpec child{EchoProgram(), args, std::nullopt, std::nullopt};
  auto flooded = RunCaptured(child, CaptureBounds{std::chrono::milliseconds(0), 10000});
  ASSERT_FALSE(flooded);
  EXPECT_EQ(flooded.error().kind(), kChildOutputTooLarge);
  auto bounded = RunCaptured(child, CaptureBounds{std::chrono::milliseconds(30000), 1 << 20});
  ASSERT_TRUE(bounded) << bounded.error().message();
  EXPECT_EQ(bounded->exit_code, 0);
}

TEST(WindowsProcess, BoundedCaptureEndsAChildThatNeverExits) {
  ChildSpec child{EchoProgram(),
                  {},
                  WithVariable(CurrentEnvironment(), "ZT_ECHO_SLEEP_MS", "60000"),
                  std::nullopt};
  auto started = std::chrono::steady_clock::now();
  auto result = RunCaptured(child, CaptureBounds{std::chrono::milliseconds(500), 0});
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind(), kChildTimedOut);
  EXPECT_EQ(result.error().message(), "timed out after 500ms");
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

}  // namespace
}  // namespace zt::platform

namespace zt::platform {
namespace {

// Names the file that the grandchild of the test below writes once it has slept.
constexpr char kDoneFileVariable[] = "ZT_TEST_GRANDCHILD_DONE_FILE";

// The child side: starts a grandchild that sleeps a second and a half, then writes the file,
// and exits without waiting for it.
TEST(WindowsProcessChild, StartsAGrandchildAndExits) {
  auto done = GetEnv(kDoneFileVariable);
  if (!done) GTEST_SKIP() << "runs only under the test below";
  ChildSpec grandchild{EchoProgram(),
                       {"left running"},
                       WithVariable(WithVariable(CurrentEnvironment(), "ZT_ECHO_SLEEP_MS", "1500"),
                                    "ZT_ECHO_DONE_FILE", *done),
                       std::nullopt};
  ASSERT_TRUE(StartDetached(grandchild));
}

// A child that we waited for ends with us, but what it left running when it ended by itself
// goes on, as on POSIX.
TEST(WindowsProcess, WhatAWaitedForChildLeavesRunningGoesOnAfterIt) {
  zt::testing::TempDir dir;
  std::string done = dir.Path("done");
  ChildSpec child{ExecutablePath(),
                  {"--gtest_filter=WindowsProcessChild.StartsAGrandchildAndExits"},
                  WithVariable(CurrentEnvironment(), kDoneFileVariable, done),
                  std::nullopt};
  // Captured: the child's own test report stays out of ours.
  auto ran = RunCaptured(child);
  ASSERT_TRUE(ran) << ran.error().message();
  ASSERT_EQ(ran->exit_code, 0) << ran->standard_output;
  auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!IsRegularFile(done) && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(ReadWholeFile(done).value_or("never written"), "12:left running\n");
}

}  // namespace
}  // namespace zt::platform
