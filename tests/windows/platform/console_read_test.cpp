// Standard input read from a real console: the test runs itself again on a console of its
// own (a pseudo console), where the child puts typed keys into the console's input buffer
// and reads them back through the byte reader, as a prompt does.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/terminal.h"
#include "platform/windows_text.h"
#include "support/temp_dir.h"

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

// Runs the child on a new pseudo console, reading (and dropping) what the console shows so
// that it never blocks; its exit code, or nullopt when it could not be run.
std::optional<DWORD> RunChildOnAConsoleOfItsOwn(const std::string& transcript_file) {
  HANDLE input_read = nullptr, input_write = nullptr, output_read = nullptr, output_write = nullptr;
  if (!CreatePipe(&input_read, &input_write, nullptr, 0)) return std::nullopt;
  if (!CreatePipe(&output_read, &output_write, nullptr, 0)) return std::nullopt;
  HPCON console = nullptr;
  if (FAILED(CreatePseudoConsole({80, 25}, input_read, output_write, 0, &console))) {
    return std::nullopt;
  }
  CloseHandle(input_read);
  CloseHandle(output_write);
  std::thread drain([output_read] {
    char buffer[512];
    DWORD read = 0;
    while (ReadFile(output_read, buffer, sizeof(buffer), &read, nullptr) && read > 0) {
    }
  });
  SIZE_T size = 0;
  InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  std::vector<char> list_room(size);
  auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(list_room.data());
  InitializeProcThreadAttributeList(list, 1, 0, &size);
  UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_PSEUDOCONSOLE, console, sizeof(console),
                            nullptr, nullptr);
  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof(startup);
  startup.lpAttributeList = list;
  std::wstring command =
      Widen("\"" + ExecutablePath() + "\" --gtest_filter=ConsoleReadChild.ReadsWhatWasTyped");
  SetEnvironmentVariableA(kTranscriptVariable, transcript_file.c_str());
  PROCESS_INFORMATION process{};
  bool started =
      CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, EXTENDED_STARTUPINFO_PRESENT,
                     nullptr, nullptr, &startup.StartupInfo, &process);
  SetEnvironmentVariableA(kTranscriptVariable, nullptr);
  std::optional<DWORD> code;
  if (started) {
    DWORD exit_code = 0;
    if (WaitForSingleObject(process.hProcess, 120 * 1000) == WAIT_OBJECT_0 &&
        GetExitCodeProcess(process.hProcess, &exit_code)) {
      code = exit_code;
    } else {
      TerminateProcess(process.hProcess, 1);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  DeleteProcThreadAttributeList(list);
  ClosePseudoConsole(console);
  CloseHandle(input_write);
  drain.join();
  CloseHandle(output_read);
  return code;
}

// Characters beyond ASCII come whole (a pair of surrogates too), and a line that begins
// with Ctrl-Z is the end of the input while one that has it later keeps it.
TEST(ConsoleReadTest, TypedLinesComeAsUtf8AndCtrlZFirstEndsTheInput) {
  zt::testing::TempDir dir;
  std::string transcript_file = dir.Path("transcript");
  auto code = RunChildOnAConsoleOfItsOwn(transcript_file);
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
