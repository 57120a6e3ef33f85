#include "sdk/plugin/fatal.h"

#include <cstdio>
#include <cstdlib>

#include "platform/console.h"
#include "sdk/terminal/lost_output.h"

namespace zt::sdk::plugin {

void RaiseFatal(const std::string& message) { throw FatalError(message); }

void ReportFatalAndExit(std::string_view message) {
  platform::FlushStandardOutput();
  std::string text = "fatal error: ";
  text.append(message);
  platform::WriteStandardOutput(text);
  // Where the standard output takes nothing (closed, a full disk), the standard error says it.
  if (!platform::StandardOutputTaken()) platform::WriteStandardError(text);
  ExitProcess(1);
}

void ExitProcess(int code) {
  const int ending = terminal::ExitCodeAfterOutput(code);
  std::fflush(nullptr);
  std::_Exit(ending);
}

}  // namespace zt::sdk::plugin
