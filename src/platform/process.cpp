#include "platform/process.h"

namespace zt::platform {

std::string QuoteWindowsArgument(std::string_view argument) {
  if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string_view::npos) {
    return std::string(argument);
  }
  // Backslashes are literal except before a quote: there each one must be doubled, and the
  // quote itself escaped; the closing quote likewise doubles the backslashes before it.
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') {
      quoted.append(backslashes * 2 + 1, '\\');
    } else {
      quoted.append(backslashes, '\\');
    }
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, '\\');
  quoted += '"';
  return quoted;
}

std::string WindowsCommandLine(std::string_view program, const std::vector<std::string>& args) {
  std::string line = QuoteWindowsArgument(program);
  for (const auto& arg : args) {
    line += ' ';
    line += QuoteWindowsArgument(arg);
  }
  return line;
}

}  // namespace zt::platform
