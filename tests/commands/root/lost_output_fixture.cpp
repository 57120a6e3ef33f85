#include "commands/root/lost_output_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <functional>
#include <string_view>

#include "api/support/platform_service_fixture.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace zt::commands::root::testing {
namespace {

using zt::testing::ZtResult;

constexpr int kGroups = 20000;
constexpr const char* kLine = "Could not write to the standard output: ";

// Wine's own error lines ("0188:err:ntlm:..." where it finds no NTLM helper for the HTTPS
// client) are no text of zt.exe's.
bool IsWineDiagnostic(std::string_view line) {
  return line.size() > 9 && line.substr(4, 5) == ":err:" &&
         std::all_of(line.begin(), line.begin() + 4,
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// The run of zt with the words, through bash when a script gives its standard output; its
// standard error without Wine's lines.
ZtResult Run(const zt::testing::ZtRunner& zt, const std::vector<std::string>& program,
             const std::vector<std::string>& words, const std::string& script = "") {
  std::vector<std::string> args;
  if (!script.empty()) args = {"-c", script, "bash", program[0]};
  args.insert(args.end(), program.begin() + 1, program.end());
  args.insert(args.end(), words.begin(), words.end());
  ZtResult result = zt.RunProgram(script.empty() ? program[0] : "bash", args);
  std::string err;
  for (std::size_t at = 0; at < result.err.size();) {
    std::size_t end = std::min(result.err.find('\n', at), result.err.size() - 1) + 1;
    std::string_view line = std::string_view(result.err).substr(at, end - at);
    if (!IsWineDiagnostic(line)) err += line;
    at = end;
  }
  result.err = std::move(err);
  return result;
}

}  // namespace

void CheckEveryStandardOutput(const zt::testing::ZtRunner& zt, zt::testing::FakePlatform& platform,
                              const std::string& api, const std::vector<std::string>& program,
                              bool pipe_signal) {
  zt::testing::TempDir dir;
  const std::string file = dir.Path("out");
  const struct {
    std::string name;
    std::string script;  // runs "$@" with its standard output so
    std::string lost;    // the cause of the loss; empty when what is read is taken
  } outputs[] = {
      {"to /dev/full", R"(exec "$@" >/dev/full)", "No space left on device"},
      {"closed", R"(exec "$@" >&-)", "Bad file descriptor"},
      {"to a file", R"(exec "$@" >")" + file + "\"", ""},
      {"to a pipe read to its end", R"(set -o pipefail; "$@" | cat)", ""},
      {"to head -c 10", R"(set -o pipefail; "$@" | head -c 10)", ""},
      {"to head -c 10, SIGPIPE ignored", R"(trap '' PIPE; set -o pipefail; "$@" | head -c 10)", ""},
  };
  const auto log_in = [&] {
    ZtResult login = Run(zt, program, {"login", "-a", api, "--apikey", "my-api-key"});
    ASSERT_EQ(login.exit_code, 0) << login.out << login.err;
    std::vector<std::string> groups;
    for (int i = 1; i <= kGroups; ++i) {
      const std::string id = "group-" + std::to_string(i);
      groups.push_back(api::testing::ResourceGroupJson(id, id, "account-1", i == 1));
    }
    api::testing::RouteResourceGroups(platform, std::move(groups), 2000);
  };
  // In this order: the endpoint is set, then a listing fails for want of a login, then the
  // login comes with the groups to list.
  const struct {
    std::vector<std::string> words;
    std::function<void()> first;
    bool fails = false;         // ends with its own report and exit code 1 whatever takes it
    bool fills_a_pipe = false;  // more than a pipe holds: a reader that goes ends the run
  } command_lines[] = {
      {{"api", api}, {}},
      {{"resource", "groups"}, {}, true},
      {{"resource", "groups"}, log_in, false, true},
      {{"--version"}, {}},
      {{"help"}, {}},
      // A built-in plug-in's child writes to the shell's standard output: the line comes once.
      {{"sk", "help"}, {}},
      {{"config", "--list"}, {}},
  };
  for (const auto& line : command_lines) {
    std::string shown;
    for (const std::string& word : line.words) shown += " " + word;
    SCOPED_TRACE("zt" + shown);
    if (line.first) line.first();
    // As the test reads it: a pipe read to its end.
    const ZtResult taken = Run(zt, program, line.words);
    ASSERT_EQ(taken.exit_code, line.fails ? 1 : 0) << taken.out << taken.err;
    ASSERT_EQ(taken.err, "");
    if (line.fills_a_pipe) {
      ASSERT_EQ(std::count(taken.out.begin(), taken.out.end(), '\n'), kGroups + 3) << taken.out;
    }
    for (const auto& output : outputs) {
      SCOPED_TRACE(output.name);
      ZtResult result = Run(zt, program, line.words, output.script);
      if (!output.lost.empty()) {
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_EQ(result.out, "");
        // A failure tells its own report there, and nothing more.
        EXPECT_EQ(result.err, line.fails ? taken.out : kLine + output.lost + "\n");
        continue;
      }
      EXPECT_EQ(result.err, "");
      if (output.name == "to a file") {
        result.out = platform::ReadWholeFile(file).value_or("(no file)");
      }
      if (!output.name.starts_with("to head")) {
        EXPECT_EQ(result.exit_code, taken.exit_code);
        EXPECT_TRUE(result.out == taken.out)
            << result.out.size() << " bytes, not " << taken.out.size();
        continue;
      }
      EXPECT_EQ(result.out, taken.out.substr(0, 10));
      if (!pipe_signal || output.name.ends_with("ignored")) {
        EXPECT_EQ(result.exit_code, taken.exit_code);
      } else if (line.fills_a_pipe) {
        EXPECT_EQ(result.exit_code, 128 + SIGPIPE);
      } else {
        // A short text may be in the pipe whole before head goes.
        EXPECT_TRUE(result.exit_code == taken.exit_code || result.exit_code == 128 + SIGPIPE)
            << result.exit_code;
      }
    }
  }
  // The line in the user's language.
  ZtResult locale = Run(zt, program, {"config", "--locale", "de_DE"});
  ASSERT_EQ(locale.exit_code, 0) << locale.out << locale.err;
  ZtResult german = Run(zt, program, {"--version"}, R"(exec "$@" >/dev/full)");
  EXPECT_EQ(german.exit_code, 1);
  EXPECT_EQ(german.err,
            "In die Standardausgabe konnte nicht geschrieben werden: No space left on device\n");
}

}  // namespace zt::commands::root::testing
