#include "support/zt_runner.h"

#include <sstream>

#include "platform/files.h"
#include "platform/process.h"

namespace zt::testing {

ZtRunner::ZtRunner() {
  // zt is found on PATH so that it sees itself named "zt", as a user types it.
  env_["PATH"] = std::string(ZT_BINARY_DIR) + ":/usr/local/bin:/usr/bin:/bin";
  env_["HOME"] = home_.path();
  env_["ZANTREL_HOME"] = home_.path();
}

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
  if (!captured) {
    result.err = captured.error().message();
    return result;
  }
  result.exit_code = captured->exit_code;
  result.out = std::move(captured->standard_output);
  result.err = std::move(captured->standard_error);
  return result;
}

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
