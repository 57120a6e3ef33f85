/*
 * Runs the cf tool as a child process and turns the way it ended into a Status. An invocation goes
 * from the announcement, masked by Sanitize, through the lookup function to one of two ways of
 * running: on the console when the stream is the process's standard output, otherwise with the
 * output copied into the stream. The lookup is called again for each invocation that gets past the
 * announcement. The quiet switch is one flag shared by the executors of the process.
 */
#include "runtime/cf_executor/cf_executor.h"

#include <atomic>
#include <ostream>

#include "platform/console.h"
#include "platform/env.h"
#include "platform/file_tree.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/paths.h"

namespace zt::runtime::cf_executor {
namespace {

constexpr std::string_view kCLIProductShortName = "Zantrel CLI";

// Atomic, so that one thread may set it while another reads it without a data race.
std::atomic<bool> quiet_switch{false};

// Quotes nothing, so the result is for display only: {"a b", "c"} and {"a", "b c"} both give "a b
// c".
std::string Join(const std::vector<std::string>& words) {
  std::string joined;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) joined += ' ';
    joined += words[i];
  }
  return joined;
}

class CFExecutor final : public Interface {
 public:
  CFExecutor(std::ostream& out, std::function<std::string()> look_for_cf)
      : out_(out), look_for_cf_(std::move(look_for_cf)) {}

  Status Invoke(const std::vector<std::string>& args) override {
    return InvokeWithOptions(args, InvokeOptions{});
  }

  Status InvokeWithOptions(const std::vector<std::string>& args,
                           const InvokeOptions& options) override {
    if (!QuietSwitch() && !options.Silent) {
      // Only the announcement gets the masked words; the child below receives args unchanged.
      out_ << runtime::i18n::T("Invoking 'cf {{.Args}}'...\n", {{"Args", Join(Sanitize(args))}})
           << '\n';
    }
    std::string tool = look_for_cf_();
    if (tool.empty()) {
      return Fail(
          runtime::i18n::T("Unable to locate embedded CloudFoundry CLI. Your "
                           "{{.CLIProductShortName}} was not properly installed. "
                           "Please reinstall and try again.",
                           {{"CLIProductShortName", std::string(kCLIProductShortName)}}));
    }
    platform::ChildSpec child;
    child.program = tool;
    child.args = args;
    child.environment = platform::WithVariable(platform::CurrentEnvironment(), "CF_HOME",
                                               sdk::configuration::CFHome());
    // The tool may write to the console directly, past this stream's buffer, so an announcement
    // still held in the buffer could otherwise appear after the tool's output.
    out_.flush();
    Result<int> code;
    if (platform::IsStandardOutput(out_)) {
      // Our own standard output: the tool is the console's job, as a plug-in's process is,
      // and the run ends as the tool ended.
      auto ended = platform::RunOnConsole(child);
      if (!ended) return Fail(ended.error());
      // Tested before the code is used, because the number alone is ambiguous: signal 2 gives 130,
      // and a tool can also return 130 by itself. The detail type keeps the two apart.
      if (ended->signal != 0) {
        return Fail(Error::WithDetail("", ErrorKind::kExit, ToolEndedBySignal{}, ended->exit_code));
      }
      code = ended->exit_code;
    } else {
      // Not the console's job: its output comes through us, for a caller that keeps it.
      code = platform::RunWithOutput(child, [this](std::string_view chunk) {
        // Written by length, since a string_view need not end with a null character.
        out_.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
      });
      out_.flush();
    }
    // An error here means that the run itself failed, and it goes up with its own message. A
    // non-zero code means that the tool ran and reported a failure.
    if (!code) return Fail(code.error());
    if (*code != 0) return Fail("", ErrorKind::kExit, *code);
    return {};
  }

 private:
  // Held by reference, so the stream must outlive the executor.
  std::ostream& out_;
  std::function<std::string()> look_for_cf_;
};

}  // namespace

std::unique_ptr<Interface> NewCFExecutor(std::ostream& out,
                                         std::function<std::string()> look_for_cf) {
  return std::make_unique<CFExecutor>(out, std::move(look_for_cf));
}

void SetQuietSwitch(bool quiet) { quiet_switch.store(quiet); }
bool QuietSwitch() { return quiet_switch.load(); }

std::vector<std::string> Sanitize(const std::vector<std::string>& args) {
  if (!args.empty() && args.front() == "auth") {
    // "auth USERNAME PASSWORD" (or CLIENT_ID CLIENT_SECRET): the second word that is neither
    // a flag nor the value of "--origin" is the secret.
    std::vector<std::string> shown = args;
    // Counts the words that are not flags. For {"auth", "--origin", "idp", "bob", "pw"} the loop
    // skips "idp", "bob" makes the count 1, and "pw" makes it 2 and is masked.
    int positional = 0;
    for (std::size_t i = 1; i < args.size(); ++i) {
      if (args[i] == "--origin") {
        // Steps over the flag's value too, so that it is not counted as the user name. A trailing
        // "--origin" just ends the loop.
        ++i;
      } else if (!args[i].starts_with("-") && ++positional == 2) {
        shown[i] = "******";
      }
    }
    return shown;
  }
  if (args.empty() || args.front() != "login") return args;
  std::vector<std::string> shown = args;
  // Looks at the incoming words, so "-p -p x" hides both words after the first "-p".
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i - 1] == "-p") shown[i] = "******";
  }
  return shown;
}

std::string CFExecutableName(std::string_view executable_suffix) {
  return "cf" + std::string(executable_suffix);
}

std::string AttemptToFindCFInSubDirOfZT(std::string_view executable_path) {
  auto resolved = platform::ResolveSymlinks(executable_path);
  if (!resolved) return "";
  // Built from the resolved path: if /usr/local/bin/zt links to /opt/zt/zt, the candidate lies in
  // /opt/zt/cfcli.
  std::string candidate = platform::JoinPath(
      {platform::DirName(*resolved), "cfcli", CFExecutableName(platform::ExecutableSuffix())});
  return platform::PathExists(candidate) ? candidate : "";
}

std::string LookForCF() {
  // Determined once, on the first call; the search path below is looked through again whenever it
  // is needed.
  static const std::string running = platform::ExecutablePath();
  if (!running.empty()) {
    std::string found = AttemptToFindCFInSubDirOfZT(running);
    if (!found.empty()) return found;
  }
  auto on_path = platform::FindInSearchPath("zt" + std::string(platform::ExecutableSuffix()));
  if (!on_path) return "";
  return AttemptToFindCFInSubDirOfZT(*on_path);
}

}  // namespace zt::runtime::cf_executor
