#include "sdk/plugin/fatal.h"

#include <cstdio>
#include <cstdlib>

#include "platform/console.h"

namespace zt::sdk::plugin {

void RaiseFatal(const std::string& message) { throw FatalError(message); }

void ReportFatalAndExit(std::string_view message) {
  platform::FlushStandardOutput();
  std::string text = "fatal error: ";
  text.append(message);
  std::fwrite(text.data(), 1, text.size(), stdout);
  // Where the standard output takes nothing (closed, a full disk), the standard error says it.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) platform::WriteStandardError(text);
  ExitProcess(1);
}

void ExitProcess(int code) {
  platform::FlushStandardOutput();
  std::fflush(nullptr);
  std::_Exit(code);
}

}  // namespace zt::sdk::plugin
