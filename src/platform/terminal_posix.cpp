/*
 * Works on the descriptors directly, past stdio's buffer.
 */
#ifndef _WIN32
#include <unistd.h>

#include <cerrno>

#include "platform/terminal.h"

namespace zt::platform {

bool IsTerminal(Stream stream) { return ::isatty(static_cast<int>(stream)) == 1; }

std::optional<char> ReadStdinByte() {
  char c;
  while (true) {
    auto n = ::read(STDIN_FILENO, &c, 1);
    if (n == 1) return c;
    // A read interrupted by a signal handler before any byte came is not the end of input.
    if (n < 0 && errno == EINTR) continue;
    return std::nullopt;
  }
}

}  // namespace zt::platform
#endif
