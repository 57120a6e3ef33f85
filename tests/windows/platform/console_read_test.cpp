// Standard input read from a real console: the test runs itself again on a console of its
// own (a pseudo console), where the child puts typed keys into the console's input buffer
// and reads them back through the byte reader, as a prompt does.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/terminal.h"
#include "support/temp_dir.h"
#include "windows/platform/pseudo_console.h"

namespace zt::platform {
namespace {

// Names the file in which the child writes what it read.
constexpr char kTranscriptVariable[] = "ZT_TEST_CONSOLE_READ_TRANSCRIPT";

// The lines typed: each ends with Enter.
const std::u16string kTyped[] = {u"p\u00e4ssw\u00f6rd", u"a\U0001F600z", u"\x1a", u"after",
                                 u"x\x1ay"};

void Type(HANDLE input, std::u16string_view line) {
  std::vector<INPUT_RECORD> records;
  auto key = [&](wchar_t c, WORD virtual_key) {
    INPUT_RECORD record{};
    record.EventType = KEY_EVENT;
    record.Event.KeyEvent.bKeyDown = TRUE;
    record.Event.KeyEvent.wRepeatCount = 1;
    record.Event.KeyEvent.wVirtualKeyCode = virtual_key;
    record.Event.KeyEvent.uChar.UnicodeChar = c;
    records.push_back(record);
    record.Event.KeyEvent.bKeyDown = FALSE;
    records.push_back(record);
  };
  for (char16_t c : line) key(static_cast<wchar_t>(c), 0);
  key(L'\r', VK_RETURN);
  DWORD written = 0;
  WriteConsoleInputW(input, records.data(), static_cast<DWORD>(records.size()), &written);
}

// The child side: started as zt is (the streams prepared), it types every line, then reads
// them back a line at a time, "<EOF>" standing for an end of input.
TEST(ConsoleReadChild, ReadsWhatWasTyped) {
  const char* transcript_file = std::getenv(kTranscriptVariable);
  if (transcript_file == nullptr) GTEST_SKIP() << "runs only under the console test";
  HANDLE input =
      CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  SetStdHandle(STD_INPUT_HANDLE, input);
  PrepareStandardStreams();
  for (const auto& line : kTyped) Type(input, line);
  std::string transcript = IsTerminal(Stream::kStdin) ? "" : "<no console>";
  for (std::size_t line = 0; line < std::size(kTyped); ++line) {
    while (true) {
      std::optional<char> byte = ReadStdinByte();
      if (!byte) {
        transcript += "<EOF>";
        break;
      }
      transcript += *byte;
      if (*byte == '\n') break;
    }
  }
  (void)AppendToFile(transcript_file, transcript, 0600);
  ExitProcess(0);
}

// Characters beyond ASCII come whole (a pair of surrogates too), and a line that begins
// with Ctrl-Z is the end of the input while one that has it later keeps it.
TEST(ConsoleReadTest, TypedLinesComeAsUtf8AndCtrlZFirstEndsTheInput) {
  zt::testing::TempDir dir;
  std::string transcript_file = dir.Path("transcript");
  auto code = RunTestOnAConsoleOfItsOwn("ConsoleReadChild.ReadsWhatWasTyped", kTranscriptVariable,
                                        transcript_file);
  ASSERT_TRUE(code);
  EXPECT_EQ(*code, 0u);
  auto transcript = ReadWholeFile(transcript_file);
  ASSERT_TRUE(transcript) << transcript.error().message();
  EXPECT_EQ(*transcript,
            "p\xc3\xa4ssw\xc3\xb6rd\n"
            "a\xf0\x9f\x98\x80z\n"
            "<EOF>"
            "after\n"
            "x\x1ay\n");
}

}  // namespace
}  // namespace zt::platform
