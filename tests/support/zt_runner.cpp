/*
 * Runs programs with an environment kept in env_, which starts with a PATH led by the build
 * directory and a temporary home. Run and RunProgram build a child from it, capture its output and
 * exit code, and by default scan both streams for unfilled placeholders. Setters affect later runs
 * only, and files in the home persist between runs of one runner.
 */
#include "support/zt_runner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string_view>
#include <utility>

#include "platform/files.h"
#include "platform/process.h"

namespace zt::testing {

ZtRunner::ZtRunner() {
  // zt is found on PATH so that it sees itself named "zt", as a user types it.
  env_["PATH"] = std::string(ZT_BINARY_DIR) + ":/usr/local/bin:/usr/bin:/bin";
  env_["HOME"] = home_.path();
  env_["ZANTREL_HOME"] = home_.path();
}

// Each call puts its directory in front, so the last one added is searched first.
void ZtRunner::PrependPath(const std::string& dir) { env_["PATH"] = dir + ":" + env_["PATH"]; }

std::string ZtRunner::BinaryPath() { return std::string(ZT_BINARY_DIR) + "/zt"; }

std::string ZtRunner::FakePath(const std::string& name) {
  return std::string(ZT_BINARY_DIR) + "/fakes/" + name;
}

ZtResult ZtRunner::Run(const std::vector<std::string>& args, const std::string& stdin_text) const {
  return RunProgram("zt", args, stdin_text);
}

ZtResult ZtRunner::RunProgram(const std::string& program, const std::vector<std::string>& args,
                              const std::string& stdin_text) const {
  platform::ChildSpec child;
  child.program = program;
  child.args = args;
  platform::Environment env;
  for (const auto& [name, value] : env_) env.push_back(name + "=" + value);
  child.environment = env;
  child.stdin_text = stdin_text;
  ZtResult result;
  auto captured = platform::RunCaptured(child);
  // When the run itself fails, exit_code stays -1, err holds the reason and the placeholder check
  // is skipped.
  if (!captured) {
    result.err = captured.error().message();
    return result;
  }
  result.exit_code = captured->exit_code;
  result.out = std::move(captured->standard_output);
  result.err = std::move(captured->standard_error);
  if (check_placeholders_) {
    for (const auto& [stream, text] :
         {std::pair{"standard output", &result.out}, std::pair{"standard error", &result.err}}) {
      std::string found = FindPlaceholderText(*text);
      if (found.empty()) continue;
      std::string command = program;
      for (const std::string& arg : args) command += " " + arg;
      // This failure is not fatal: the caller still gets the result, and each stream reports at
      // most its first placeholder.
      ADD_FAILURE() << command << " printed " << found << " on its " << stream << ":\n" << *text;
    }
  }
  return result;
}

std::string FindPlaceholderText(const std::string& text) {
  constexpr std::string_view kNoValue = "<no value>";
  auto is_name = [](char c, bool first) {
    return c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           (!first && c >= '0' && c <= '9');
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::string_view rest = std::string_view(text).substr(i);
    if (rest.starts_with(kNoValue)) return std::string(kNoValue);
    if (rest.starts_with("{{")) {
      // The search starts after the opening braces and stops at the first brace or line break,
      // which must begin "}}". For "{{.Name}}" end is 7, so 9 characters are returned; a
      // placeholder split over two lines is not reported.
      std::size_t end = rest.find_first_of("{}\n", 2);
      if (end != std::string_view::npos && rest.substr(end).starts_with("}}")) {
        return std::string(rest.substr(0, end + 2));
      }
    }
    // Only a plain name counts: "${NAME}" stops at end = 6 and returns 7 characters, while "${1}"
    // and "${NAME:-x}" are passed over.
    if (rest.starts_with("${") && rest.size() > 2 && is_name(rest[2], true)) {
      std::size_t end = 3;
      while (end < rest.size() && is_name(rest[end], false)) ++end;
      if (end < rest.size() && rest[end] == '}') return std::string(rest.substr(0, end + 1));
    }
  }
  return "";
}

// A file that cannot be read gives an empty list, the same as one with no records; blank lines are
// dropped.
std::vector<std::string> ReadRecordLines(const std::string& record_file) {
  std::vector<std::string> lines;
  auto content = platform::ReadWholeFile(record_file);
  if (!content) return lines;
  std::istringstream in(*content);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

}  // namespace zt::testing
