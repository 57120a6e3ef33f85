// Test program of the Windows tests: holds the file that its first argument names open as an
// editor, a backup or a virus scanner may (for reading) while it runs the program that the
// other arguments name, and exits with that program's code; 64 when no program is named, 65
// when the file does not open. The hold shares reading and writing but not deletion, unless a
// first argument "--share=<letters>" names what it shares: "r" reading, "w" writing, "d"
// deletion, in any order, or "--share=none" nothing.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/process.h"
#include "platform/windows_text.h"

int main(int argc, char** argv) {
  auto args = zt::platform::CommandLineArguments(argc, argv);
  DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
  constexpr std::string_view kShare = "--share=";
  if (args.size() > 1 && args[1].starts_with(kShare)) {
    share = 0;
    for (char c : args[1].substr(kShare.size())) {
      if (c == 'r') share |= FILE_SHARE_READ;
      if (c == 'w') share |= FILE_SHARE_WRITE;
      if (c == 'd') share |= FILE_SHARE_DELETE;
    }
    args.erase(args.begin() + 1);
  }
  if (args.size() < 3) return 64;
  HANDLE held = CreateFileW(zt::platform::Widen(args[1]).c_str(), GENERIC_READ, share, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) return 65;
  auto code =
      zt::platform::RunAndWait({args[2], std::vector<std::string>(args.begin() + 3, args.end()),
                                std::nullopt, std::nullopt, false});
  CloseHandle(held);
  return code ? *code : 66;
}
