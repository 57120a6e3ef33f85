#include <windows.h>

#include "platform/terminal.h"

namespace zt::platform {
namespace {

HANDLE HandleOf(Stream stream) {
  switch (stream) {
    case Stream::kStdin:
      return GetStdHandle(STD_INPUT_HANDLE);
    case Stream::kStdout:
      return GetStdHandle(STD_OUTPUT_HANDLE);
    case Stream::kStderr:
      return GetStdHandle(STD_ERROR_HANDLE);
  }
  return nullptr;
}

}  // namespace

// A console answers GetConsoleMode; a pipe or a file does not.
bool IsTerminal(Stream stream) {
  DWORD mode = 0;
  HANDLE handle = HandleOf(stream);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

std::optional<char> ReadStdinByte() {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  bool console = IsTerminal(Stream::kStdin);
  while (true) {
    char c = 0;
    DWORD read = 0;
    if (!ReadFile(input, &c, 1, &read, nullptr) || read == 0) return std::nullopt;
    // A console line ends with "\r\n"; readers expect the "\n" alone, as on POSIX.
    if (console && c == '\r') continue;
    return c;
  }
}

}  // namespace zt::platform
