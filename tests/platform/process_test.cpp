/*
 * Starts real children, mostly small shell scripts, and checks what each way of running them gives
 * back. RunCaptured keeps the two output streams apart, RunWithOutput passes both to one callback,
 * RunAndWait yields the exit code, and StartDetached returns without waiting. A nonzero exit code
 * is still a successful result; errors are for children that could not be started or that broke a
 * bound. The search path test changes this process's PATH and working directory, so it puts both
 * back. Windows quoting is checked as text, with no child.
 */
#include "platform/process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "platform/files.h"
#include "platform/windows_argument_cases.h"
#include "support/temp_dir.h"

namespace zt::platform {
namespace {

TEST(RunCaptured, PassesArgumentsEnvironmentAndExitCode) {
  ChildSpec child;
  child.program = "/bin/sh";
  // After -c and the script, the shell takes the next argument as $0, so "a b" is $1 and must
  // arrive as one argument, space included.
  child.args = {"-c", "echo \"$1|$GREETING\"; echo err >&2; exit 7", "sh", "a b"};
  child.environment = Environment{"GREETING=hello", "PATH=/bin:/usr/bin"};
  auto result = RunCaptured(child);
  ASSERT_TRUE(result) << result.error().message();
  EXPECT_EQ(result->exit_code, 7);
  EXPECT_EQ(result->standard_output, "a b|hello\n");
  EXPECT_EQ(result->standard_error, "err\n");
}

// A child that hangs, floods, or leaves something holding its output open costs a bounded
// time and memory, and nothing it started outlives the capture.
TEST(RunCaptured, BoundsAChildThatHangsFloodsOrLeavesItsOutputHeld) {
  testing::TempDir dir;
  const std::string marker = dir.Path("survivor");
  struct Case {
    const char* name;
    std::string script;
    std::optional<ErrorKind> failure;  // none: the output below
    std::string output;
  } cases[] = {
      {"hangs", "echo partial; sleep 30; touch " + marker, kChildTimedOut, ""},
      {"floods", "while :; do echo xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx; done", kChildOutputTooLarge,
       ""},
      {"leaves a child holding the output", "(sleep 30; touch " + marker + ") & echo done; exit 3",
       std::nullopt, "done\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChildSpec child;
    child.program = "/bin/sh";
    child.args = {"-c", c.script};
    child.stdin_text = "";
    auto started = std::chrono::steady_clock::now();
    // The flood has to pass 65536 bytes within the 1500 ms, or it would be reported as a timeout
    // instead.
    auto result = RunCaptured(child, {std::chrono::milliseconds(1500), 64 * 1024});
    // Ten seconds leaves room for a slow machine, yet is well short of the 30 that waiting for a
    // sleeper would take.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    if (c.failure) {
      ASSERT_FALSE(result);
      EXPECT_EQ(result.error().kind(), *c.failure) << result.error().message();
    } else {
      ASSERT_TRUE(result) << result.error().message();
      // The shell itself ended with 3 while its background child still held the pipe, so its code
      // and output stand. Reading to the end of the pipe would have lasted as long as the sleeper.
      EXPECT_EQ(result->exit_code, 3);
      EXPECT_EQ(result->standard_output, c.output);
    }
  }
  EXPECT_EQ(RunCaptured({"/bin/sh", {"-c", "sleep 5"}, {}, ""}, {std::chrono::milliseconds(200), 0})
                .error()
                .message(),
            "timed out after 200ms");
  // Had a sleeper survived, it would create the marker.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(RunWithOutput, MergesStreamsAndFeedsInput) {
  ChildSpec child;
  child.program = "/bin/sh";
  child.args = {"-c", "read line; echo \"got $line\"; echo e >&2"};
  // The newline completes the line that the script's read waits for.
  child.stdin_text = "yes\n";
  std::string output;
  auto code = RunWithOutput(child, [&](std::string_view chunk) { output.append(chunk); });
  ASSERT_TRUE(code);
  EXPECT_EQ(*code, 0);
  EXPECT_NE(output.find("got yes\n"), std::string::npos);
  // The first line ends in "s", so "e\n" can only have come from standard error. The order of the
  // two streams is not checked.
  EXPECT_NE(output.find("e\n"), std::string::npos);
}

// A program that is not found is an error with a kind, not an exit code such as the shell's 127.
TEST(RunAndWait, ReportsMissingProgram) {
  ChildSpec child;
  child.program = "zt-no-such-program-anywhere";
  auto code = RunAndWait(child);
  ASSERT_FALSE(code);
  EXPECT_EQ(code.error().kind(), ErrorKind::kNotFound);
}

// An editor's complaints stay off our standard error; everything else stays ours.
TEST(RunAndWait, CanSendOnlyStandardErrorToTheNullDevice) {
  ChildSpec child;
  child.program = "/bin/sh";
  // $$ is the shell's own process id, so the script looks at where its own standard error leads: 3
  // means the null device, 4 anything else. The first run therefore needs the tests' own standard
  // error to be something other than /dev/null.
  child.args = {"-c", "test \"$(readlink /proc/$$/fd/2)\" = /dev/null && exit 3; exit 4"};
  auto inherited = RunAndWait(child);
  ASSERT_TRUE(inherited) << inherited.error().message();
  EXPECT_EQ(*inherited, 4);
  child.stderr_to_null_device = true;
  auto silenced = RunAndWait(child);
  ASSERT_TRUE(silenced) << silenced.error().message();
  EXPECT_EQ(*silenced, 3);
}

// Started with SIGCHLD ignored (a parent that ignores it), every run that waits for its
// child still gets the child's exit code: the system would otherwise reap the child itself.
// The child starts with SIGCHLD at its default, as a shell's children do: grep finds no
// ignored SIGCHLD (the 17th bit) in its own status, and exits with 1.
TEST(ChildEnds, AreWaitedForWhereSigchldWasFoundIgnored) {
  // The mask is in hexadecimal, four bits a digit, so bit 17 is the lowest bit of the fifth digit
  // from the right. That digit is odd when the signal is ignored: a mask ending in 10000 matches,
  // one ending in 00000 does not.
  const ChildSpec child{
      "/bin/grep",
      {"-qE", "^SigIgn:[[:space:]]*[0-9a-f]*[13579bdf][0-9a-f]{4}$", "/proc/self/status"},
      {},
      ""};
  struct Case {
    const char* name;
    // Wrapping each call to the same shape lets one loop run them all; the captured forms reduce
    // their result to the exit code.
    std::function<Result<int>()> run;
  };
  const Case cases[] = {
      {"RunAndWait", [&] { return RunAndWait(child); }},
      {"RunWithOutput", [&] { return RunWithOutput(child, [](std::string_view) {}); }},
      {"RunCaptured",
       [&]() -> Result<int> {
         auto captured = RunCaptured(child);
         // Passing the error on lets the loop below print its message.
         if (!captured) return Fail(captured.error());
         return captured->exit_code;
       }},
      {"RunCaptured with bounds",
       [&]() -> Result<int> {
         auto captured = RunCaptured(child, {std::chrono::seconds(20), 0});
         if (!captured) return Fail(captured.error());
         return captured->exit_code;
       }},
  };
  // This style runs the test binary again for each death test instead of continuing in a bare
  // fork, which matters if threads are running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The ignored signal stays inside the death test's process. Its exit code tells the outcomes
    // apart: 1 is grep finding no match, as wanted, 0 means the child still ignored SIGCHLD, and 9
    // means the run itself failed.
    EXPECT_EXIT(
        {
          std::signal(SIGCHLD, SIG_IGN);
          auto code = c.run();
          if (!code) std::fprintf(stderr, "[%s]\n", code.error().message().c_str());
          std::_Exit(code ? *code : 9);
        },
        ::testing::ExitedWithCode(1), "");
  }
}

// In a POSIX search path both an empty entry and "." mean the current directory, and both are
// passed over. The second lookup names the same directory in full and finds the tool, so the first
// did not fail for want of an executable file.
TEST(FindInSearchPath, NeverSearchesCurrentDirectory) {
  testing::TempDir dir;
  std::string tool = dir.Write("zt-local-tool", "#!/bin/sh\n");
  ASSERT_TRUE(SetFileMode(tool, 0755));
  std::string saved = GetEnvOrEmpty("PATH");
  std::string cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  ::setenv("PATH", ":.:/bin", 1);
  EXPECT_FALSE(FindInSearchPath("zt-local-tool"));
  ::setenv("PATH", (dir.path() + ":/bin").c_str(), 1);
  EXPECT_EQ(FindInSearchPath("zt-local-tool"), tool);
  ::setenv("PATH", saved.c_str(), 1);
  // The process leaves the temporary directory before dir is destroyed at the end of the test.
  std::filesystem::current_path(cwd);
}

TEST(StartDetached, DoesNotWaitForChild) {
  testing::TempDir dir;
  ChildSpec child;
  child.program = "/bin/sh";
  // The path is passed as $0, so the script needs no quoting of its own for it.
  child.args = {"-c", "sleep 0.2; echo done > \"$0\"", dir.Path("marker")};
  auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(StartDetached(child));
  // The limit is below the child's 200 ms sleep, so a start that waited for the child would fail.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
  // Polls for up to 100 times 20 ms, about 2 seconds, and stops as soon as the marker has content.
  for (int i = 0; i < 100 && dir.Read("marker").empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(dir.Read("marker"), "done\n");
}

}  // namespace
}  // namespace zt::platform

namespace zt::platform {
namespace {

// Quotes appear only where needed: the program's path and "a b" hold spaces and get them, "c" does
// not. Backslashes that stand before no quote are not doubled.
TEST(WindowsCommandLine, QuotesEachArgumentForCommandLineToArgvW) {
  for (const auto& c : testing::WindowsArgumentCases()) {
    EXPECT_EQ(QuoteWindowsArgument(c.argument), c.quoted) << c.argument;
  }
  EXPECT_EQ(WindowsCommandLine("C:\\Program Files\\zt\\plugin.exe", {"a b", "c"}),
            "\"C:\\Program Files\\zt\\plugin.exe\" \"a b\" c");
}

}  // namespace
}  // namespace zt::platform
