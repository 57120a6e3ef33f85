// Test program of the Windows tests: runs the program that its arguments name on its own
// console, as a user's session there would. First it sets the console's input and output
// code pages to 850 and types the keys of $ZT_TYPED_KEYS into the console's input buffer
// (UTF-8; "\n" is Enter, another control character Ctrl with its letter, as a keyboard
// sends them). Once the program has ended it writes "exit=<code>,input=<page>,
// output=<page>,end" with the code pages the console has then, in one write and with no
// blank that a terminal's drawing of the console could split. Ctrl-C on the console
// reaches the program it runs and leaves this one going.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/env.h"
#include "platform/process.h"
#include "platform/windows_text.h"

namespace {

BOOL WINAPI KeepGoing(DWORD) { return TRUE; }

void Type(const std::wstring& keys) {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  std::vector<INPUT_RECORD> records;
  for (wchar_t c : keys) {
    INPUT_RECORD record{};
    record.EventType = KEY_EVENT;
    record.Event.KeyEvent.wRepeatCount = 1;
    if (c == L'\n') {
      c = L'\r';
      record.Event.KeyEvent.wVirtualKeyCode = VK_RETURN;
    } else if (c < 0x20) {
      record.Event.KeyEvent.wVirtualKeyCode = static_cast<WORD>('A' + c - 1);
      record.Event.KeyEvent.dwControlKeyState = LEFT_CTRL_PRESSED;
    }
    record.Event.KeyEvent.uChar.UnicodeChar = c;
    record.Event.KeyEvent.bKeyDown = TRUE;
    records.push_back(record);
    record.Event.KeyEvent.bKeyDown = FALSE;
    records.push_back(record);
  }
  DWORD written = 0;
  if (!records.empty()) {
    WriteConsoleInputW(input, records.data(), static_cast<DWORD>(records.size()), &written);
  }
}

}  // namespace

int main(int argc, char** argv) {
  auto args = zt::platform::CommandLineArguments(argc, argv);
  if (args.size() < 2) return 64;
  SetConsoleCtrlHandler(KeepGoing, TRUE);
  if (!SetConsoleCP(850) || !SetConsoleOutputCP(850)) return 65;
  Type(zt::platform::Widen(zt::platform::GetEnvOrEmpty("ZT_TYPED_KEYS")));
  auto code =
      zt::platform::RunAndWait({args[1], std::vector<std::string>(args.begin() + 2, args.end()),
                                std::nullopt, std::nullopt, false});
  // On a line of its own, after a program that ended without a line end.
  std::string line = "\r\nexit=" + std::to_string(code ? *code : -1) +
                     ",input=" + std::to_string(GetConsoleCP()) +
                     ",output=" + std::to_string(GetConsoleOutputCP()) + ",end\r\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), static_cast<DWORD>(line.size()), &written,
            nullptr);
  return 0;
}
