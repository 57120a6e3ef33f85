// A run whose standard output did not take all that it was given (a full disk, an I/O error,
// a closed standard output) does not end as a success: it exits with 1, and one line on the
// standard error says why, "Could not write to the standard output: <cause>", the cause as
// the system names it. A run that fails anyway keeps its own exit code and its own report,
// with no line more. A pipe whose reader has gone is the reader's choice, not a loss: on POSIX
// SIGPIPE ends the run, as it ends `ls | head`; where that signal is ignored, and on Windows,
// which has none, the run ends as it would have, without a word. The shell's end and a
// plug-in process's end (sdk/plugin/fatal.h) both ask here.
#include "sdk/terminal/lost_output.h"

#include <string>

#include "platform/console.h"
#include "sdk/i18n/i18n.h"

namespace zt::sdk::terminal {

int ExitCodeAfterOutput(int code) {
  Status taken = platform::StandardOutputTaken();
  if (taken || code != 0 || taken.error().Is(platform::kOutputReaderGone)) return code;
  platform::WriteStandardError(i18n::T("Could not write to the standard output: ") +
                               taken.error().message() + "\n");
  return 1;
}

}  // namespace zt::sdk::terminal
