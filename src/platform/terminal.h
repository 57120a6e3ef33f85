// Console facilities: terminal detection and reading standard input.
#pragma once

#include <optional>
#include <string>

namespace zt::platform {

enum class Stream { kStdin = 0, kStdout = 1, kStderr = 2 };

bool IsTerminal(Stream stream);

// Reads one byte from standard input without buffering (so that chained prompts
// over a pipe never swallow each other's input); nullopt at end of input or error.
// A Windows console is read as UTF-16 and handed out as UTF-8: what one read of it
// returned (a line at most, in line mode) waits in the reader for the next calls.
std::optional<char> ReadStdinByte();

// What a Windows console's wide-character reads return, one UTF-16 unit at a time, as the
// bytes of the byte reader: UTF-8, a surrogate pair joined whatever reads it came in (a
// lone half becomes U+FFFD), the "\r" of a line's "\r\n" dropped. A line whose first
// character is Ctrl-Z is the end of the input, as the C runtime's text mode reads a
// console: the console passes Ctrl-Z on as a character and signals no end itself. The
// rest of that line is dropped; the line after it is read again as input.
class ConsoleInputDecoder {
 public:
  // Appends the bytes that the unit completes; false when it ends the input.
  bool Take(char16_t unit, std::string& bytes);

 private:
  char16_t high_surrogate_ = 0;  // the first half of a pair, waiting for the second
  bool line_start_ = true;
  bool dropping_line_ = false;  // the rest of a line that began with Ctrl-Z
};

}  // namespace zt::platform
