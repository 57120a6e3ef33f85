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

// A console read as UTF-16: a read of its UTF-8 bytes (ReadFile under code page 65001)
// one at a time gets only the first byte of a character. In line mode a read returns one
// line at most, so what waits here is the rest of the line being read.
class ConsoleReader {
 public:
  std::optional<char> ReadByte(HANDLE console) {
    while (true) {
      if (next_byte_ < bytes_.size()) return bytes_[next_byte_++];
      bytes_.clear();
      next_byte_ = 0;
      if (next_unit_ == units_read_ && !Fill(console)) return std::nullopt;
      if (!decoder_.Take(static_cast<char16_t>(units_[next_unit_++]), bytes_)) {
        return std::nullopt;
      }
    }
  }

 private:
  bool Fill(HANDLE console) {
    next_unit_ = 0;
    units_read_ = 0;
    while (true) {
      SetLastError(ERROR_SUCCESS);
      BOOL read = ReadConsoleW(console, units_, kUnits, &units_read_, nullptr);
      if (read && units_read_ > 0) return true;
      // Ctrl-C ends the read with nothing (the control handler has the interrupt): no end
      // of input, so the reading goes on, as a terminal's read after a caught signal.
      if (GetLastError() != ERROR_OPERATION_ABORTED) return false;
    }
  }

  static constexpr DWORD kUnits = 1024;
  wchar_t units_[kUnits];
  DWORD units_read_ = 0;
  DWORD next_unit_ = 0;
  std::string bytes_;
  std::size_t next_byte_ = 0;
  ConsoleInputDecoder decoder_;
};

}  // namespace

// A console answers GetConsoleMode; a pipe or a file does not.
bool IsTerminal(Stream stream) {
  DWORD mode = 0;
  HANDLE handle = HandleOf(stream);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

std::optional<char> ReadStdinByte() {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (IsTerminal(Stream::kStdin)) {
    static ConsoleReader* reader = new ConsoleReader();
    return reader->ReadByte(input);
  }
  // A pipe or a file: one byte per read, so that nothing read is held back from a child.
  char c = 0;
  DWORD read = 0;
  if (!ReadFile(input, &c, 1, &read, nullptr) || read == 0) return std::nullopt;
  return c;
}

}  // namespace zt::platform
