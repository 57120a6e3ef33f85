// Standard output on a real console that refuses the text: the test runs itself again on a
// console of its own (a pseudo console), where the child makes a handle to the console's output
// its standard output and writes through the stream, as zt writes its messages.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/console.h"
#include "platform/files.h"
#include "support/temp_dir.h"
#include "windows/platform/pseudo_console.h"

namespace zt::platform {
namespace {

// "<access>|<transcript file>" for the child: "rw" for a handle that may write, "r" for one
// that may not (the console refuses its writes).
constexpr char kCaseVariable[] = "ZT_TEST_CONSOLE_WRITE_CASE";

// The child side: whether the stream took a line.
TEST(ConsoleWriteChild, WritesALine) {
  const char* given = std::getenv(kCaseVariable);
  if (given == nullptr) GTEST_SKIP() << "runs only under the console write test";
  const std::string test_case = given;
  const std::string access = test_case.substr(0, test_case.find('|'));
  const std::string transcript_file = test_case.substr(test_case.find('|') + 1);
  HANDLE output =
      CreateFileW(L"CONOUT$", access == "rw" ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ,
                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  SetStdHandle(STD_OUTPUT_HANDLE, output);
  PrepareStandardStreams();
  std::cout << "a line\n" << std::flush;
  (void)AppendToFile(transcript_file, std::cout ? "taken" : "refused", 0600);
  ExitProcess(0);
}

// A console that refuses the text fails the stream, as a file that cannot be written does, so
// that a failure's report can go to the standard error: the refusal was dropped unseen, and a
// run ended with an error code and no word of why.
TEST(ConsoleWriteTest, AConsoleThatRefusesTheTextFailsTheStream) {
  const struct {
    const char* access;
    const char* outcome;
  } cases[] = {{"rw", "taken"}, {"r", "refused"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.access);
    zt::testing::TempDir dir;
    const std::string transcript_file = dir.Path("transcript");
    auto code = RunTestOnAConsoleOfItsOwn("ConsoleWriteChild.WritesALine", kCaseVariable,
                                          std::string(c.access) + "|" + transcript_file);
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 0u);
    EXPECT_EQ(ReadWholeFile(transcript_file).value_or("<no transcript>"), c.outcome);
  }
}

}  // namespace
}  // namespace zt::platform
