/*
 * Checks where a trace printer sends its text for each kind of setting: standard error, nowhere,
 * or a file that is appended to. The tests build a printer through NewLogger or NewFileLogger,
 * print, and compare the captured stream or file content exactly, so a stray or missing line feed
 * fails them too. The last test covers the process-wide printer, which it sets and then clears
 * again.
 */
#include "sdk/trace/trace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <thread>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace zt::sdk::trace {
namespace {

using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

TEST(NewLoggerTest, TrueInAnyCaseTracesToStandardError) {
  CaptureStderr();
  auto printer = NewLogger("TRUE");
  printer->Print("REQUEST: x");
  printer->Printf("%s %d", "n", 3);
  printer->Println("a", 1, true);
  // Print adds a line feed of its own, and Println puts single spaces between its arguments and
  // writes a bool as a word.
  EXPECT_EQ(GetCapturedStderr(), "REQUEST: x\nn 3\na 1 true\n");
  EXPECT_TRUE(printer->IsEnabled());
}

TEST(NewLoggerTest, FalseAndEmptyPrintNothing) {
  for (std::string_view off : {"", "False", "false", "FALSE"}) {
    CaptureStderr();
    auto printer = NewLogger(off);
    printer->Print("hidden");
    EXPECT_EQ(GetCapturedStderr(), "") << off;
    EXPECT_FALSE(printer->IsEnabled()) << off;
  }
}

TEST(NewLoggerTest, AnyOtherValueAppendsToThatFileCreatedPrivate) {
  testing::TempDir dir;
  std::string path = dir.Path("Trace.LOG");
  dir.Write("Trace.LOG", "earlier\n");
  auto printer = NewLogger(path);
  printer->Print("ends with a line feed\n");
  printer->Print("");
  // A text that already ends with a line feed gets no second one, while an empty text still yields
  // a line, hence the two line feeds at the end.
  EXPECT_EQ(dir.Read("Trace.LOG"), "earlier\nends with a line feed\n\n");

  std::string fresh = dir.Path("fresh.log");
  NewLogger(fresh)->Print("x");
  auto mode = platform::FileMode(fresh);
  ASSERT_TRUE(mode);
  EXPECT_EQ(*mode & 0777, 0600u);
}

TEST(NewLoggerTest, UnopenableFileIsReportedAndTracingGoesToStandardError) {
  testing::TempDir dir;
  std::string path = dir.Path("missing/trace.log");
  CaptureStderr();
  auto printer = NewLogger(path);
  printer->Print("after");
  EXPECT_EQ(GetCapturedStderr(), "An error occurred when creating log file '" + path + "':\nopen " +
                                     path + ": No such file or directory\n\nafter\n");
}

TEST(NewFileLoggerTest, CloseClosesTheFile) {
  testing::TempDir dir;
  auto printer = NewFileLogger(dir.Path("t.log"));
  printer->Print("one");
  EXPECT_TRUE(printer->Close());
  printer->Print("lost");  // write failures are ignored
  EXPECT_FALSE(printer->Close());
  EXPECT_EQ(dir.Read("t.log"), "one\n");
}

TEST(NewFileLoggerTest, TextsFromManyThreadsNeverInterleave) {
  testing::TempDir dir;
  auto printer = NewFileLogger(dir.Path("t.log"));
  std::string block(3000, 'x');
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&printer, &block, t] {
      for (int i = 0; i < 50; ++i)
        printer->Print(std::string(1, static_cast<char>('a' + t)) + block);
    });
  }
  for (auto& thread : threads) thread.join();
  std::string content = dir.Read("t.log");
  std::size_t lines = 0;
  for (std::size_t start = 0; start < content.size(); ++lines) {
    std::size_t end = content.find('\n', start);
    ASSERT_NE(end, std::string::npos);
    // The first character names the writing thread, so it is skipped; the rest must be exactly the
    // block, which a text cut into by another thread would break.
    EXPECT_EQ(content.substr(start + 1, end - start - 1), block);
    start = end + 1;
  }
  // Eight threads with 50 prints each make 8 * 50 = 400 lines.
  EXPECT_EQ(lines, 400u);
}

TEST(GlobalTracePrinterTest, PrintsNothingUntilSet) {
  // Holds only while nothing earlier in this process has left a global printer set; the clearing
  // below restores that state.
  EXPECT_FALSE(GlobalTracePrinter()->IsEnabled());
  testing::TempDir dir;
  SetGlobalTracePrinter(NewLogger(dir.Path("g.log")));
  GlobalTracePrinter()->Print("kept");
  SetGlobalTracePrinter(nullptr);
  EXPECT_FALSE(GlobalTracePrinter()->IsEnabled());
  EXPECT_EQ(dir.Read("g.log"), "kept\n");
}

}  // namespace
}  // namespace zt::sdk::trace
