// Console facilities: terminal detection and reading standard input.
#pragma once

#include <optional>
#include <string>

namespace zt::platform {

enum class Stream { kStdin = 0, kStdout = 1, kStderr = 2 };

bool IsTerminal(Stream stream);

// Reads one byte from standard input without buffering (so that chained prompts
// over a pipe never swallow each other's input); nullopt at end of input or error.
std::optional<char> ReadStdinByte();

}  // namespace zt::platform
