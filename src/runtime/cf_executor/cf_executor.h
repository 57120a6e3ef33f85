// Runs the Cloud Foundry command-line tool kept in "cfcli" beside the executable, with
// CF_HOME pointing at our configuration directory, and passes its exit code on.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/error.h"

namespace zt::runtime::cf_executor {

struct InvokeOptions {
  // No "Invoking 'cf ...'..." line.
  bool Silent = false;
};

// The detail of the exit error of a tool that a signal ended (its code 128 + the signal): the
// run is to end by that signal, so a caller that gives a failed tool a code of its own keeps
// this one.
struct ToolEndedBySignal : ErrorDetail {};

class Interface {
 public:
  virtual ~Interface() = default;
  // InvokeWithOptions with Silent false.
  virtual Status Invoke(const std::vector<std::string>& args) = 0;
  // Announces the command line (unless silent or quiet), runs the tool and waits.
  // A non-zero exit is a kExit error with the tool's code and an empty message; one by a
  // signal carries ToolEndedBySignal.
  virtual Status InvokeWithOptions(const std::vector<std::string>& args,
                                   const InvokeOptions& options) = 0;
};

// The tool beside the running executable, else beside the "zt" found on the search
// path; "" when neither has it.
std::string LookForCF();

// An executor that writes the announcement and the tool's output to out. When out is
// the process's standard output the tool gets the console itself (so an interactive
// "cf login" still talks to a terminal), under the rules of a plug-in's process
// (platform::RunOnConsole); otherwise its output is copied into out.
// look_for_cf finds the tool (empty: not installed); tests put theirs elsewhere.
std::unique_ptr<Interface> NewCFExecutor(std::ostream& out,
                                         std::function<std::string()> look_for_cf = LookForCF);

// The process-wide quiet switch ("-q" as the first word): no executor announces then.
void SetQuietSwitch(bool quiet);
bool QuietSwitch();

// The arguments as the announcement shows them: after a first word "login", every
// word that follows a word "-p" is shown as "******"; after a first word "auth", the
// password (the second word that is no flag and no value of "--origin") is.
std::vector<std::string> Sanitize(const std::vector<std::string>& args);

// The tool's file name for a build whose executables end with suffix ("cf", "cf.exe").
std::string CFExecutableName(std::string_view executable_suffix);

// The tool beside the executable whose path is given (links resolved first), or "".
std::string AttemptToFindCFInSubDirOfZT(std::string_view executable_path);

}  // namespace zt::runtime::cf_executor
