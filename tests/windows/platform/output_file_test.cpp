// An output file that names the console (ZANTREL_TRACE=CON): the test runs itself again on a
// console of its own (a pseudo console), where the child sets the console's output code page,
// writes through the output file and reads back what the console's cells show.
#include "platform/output_file.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/windows_text.h"
#include "support/temp_dir.h"
#include "windows/platform/pseudo_console.h"

namespace zt::platform {
namespace {

// "<code page>|<name to open>|<transcript file>" for the child.
constexpr char kCaseVariable[] = "ZT_TEST_CONSOLE_OUTPUT_CASE";

// A trace line with text beyond ASCII, as a reply holds it (UTF-8).
constexpr char kTraced[] = "\"name\":\"ci-schl\xc3\xbcssel\",\"note\":\"caf\xc3\xa9\"";

// The child side: the console's text after the write, its blanks at the ends of rows left out.
TEST(OutputFileOnConsoleChild, WritesAndReadsTheCells) {
  const char* given = std::getenv(kCaseVariable);
  if (given == nullptr) GTEST_SKIP() << "runs only under the console output test";
  const std::string test_case = given;
  const std::size_t first = test_case.find('|');
  const std::size_t second = test_case.find('|', first + 1);
  const unsigned page = static_cast<unsigned>(std::stoul(test_case.substr(0, first)));
  const std::string name = test_case.substr(first + 1, second - first - 1);
  const std::string transcript_file = test_case.substr(second + 1);
  std::string transcript;
  if (!SetConsoleOutputCP(page)) transcript = "<code page not set>";
  auto file = OutputFile::OpenForAppend(name, 0600);
  if (!file) {
    transcript += "<open: " + file.error().message() + ">";
  } else if (Status written = (*file)->Write(std::string(kTraced) + "\r\n"); !written) {
    transcript += "<write: " + written.error().message() + ">";
  }
  HANDLE screen =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (screen != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(screen, &info)) {
    for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
      std::wstring cells(static_cast<std::size_t>(info.dwSize.X), L' ');
      DWORD read = 0;
      ReadConsoleOutputCharacterW(screen, cells.data(), static_cast<DWORD>(cells.size()), {0, row},
                                  &read);
      cells.resize(read);
      while (!cells.empty() && cells.back() == L' ') cells.pop_back();
      transcript += Narrow(cells) + "\n";
    }
  }
  (void)AppendToFile(transcript_file, transcript, 0600);
  ExitProcess(0);
}

// The text reaches a console whose output code page is 850 or 437 as it was written, through
// every name of the console's output: written as UTF-8 bytes to a write-only handle, as the
// C runtime opens CON, the console read "ci-schl├╝ssel".
TEST(OutputFileOnConsoleTest, TextBeyondAsciiReadsRightUnderEveryCodePage) {
  for (const char* page : {"850", "437"}) {
    for (const char* name : {"CON", "con", "CONOUT$", "\\\\.\\CON"}) {
      SCOPED_TRACE(std::string(page) + " " + name);
      zt::testing::TempDir dir;
      const std::string transcript_file = dir.Path("transcript");
      auto code = RunTestOnAConsoleOfItsOwn("OutputFileOnConsoleChild.WritesAndReadsTheCells",
                                            kCaseVariable,
                                            std::string(page) + "|" + name + "|" + transcript_file);
      ASSERT_TRUE(code);
      EXPECT_EQ(*code, 0u);
      std::string transcript = ReadWholeFile(transcript_file).value_or("<no transcript>");
      EXPECT_NE(transcript.find(kTraced), std::string::npos) << transcript;
    }
  }
}

}  // namespace
}  // namespace zt::platform
