// Runs the built zt executable the way a user would, with a fresh ZANTREL_HOME.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace zt::testing {

struct ZtResult {
  int exit_code = -1;
  std::string out;
  std::string err;
};

class ZtRunner {
 public:
  ZtRunner();

  // The directory given as ZANTREL_HOME; the configuration lives in config_dir().
  const std::string& home() const { return home_.path(); }
  std::string config_dir() const { return home_.path() + "/.zantrel"; }
  const TempDir& home_dir() const { return home_; }

  // Variables for every later run; an empty value is still set. Unset removes one.
  void SetEnv(const std::string& name, const std::string& value) { env_[name] = value; }
  void UnsetEnv(const std::string& name) { env_.erase(name); }
  // Prepends a directory to PATH (for fake outside programs).
  void PrependPath(const std::string& dir);

  // Every run fails the test when its output holds text a user must never see: an unfilled
  // placeholder ("{{.Name}}", "${NAME}") or the "<no value>" of a missing field.
  ZtResult Run(const std::vector<std::string>& args, const std::string& stdin_text = "") const;
  // Runs another executable (a copy of zt, a fake) with this runner's environment.
  ZtResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& stdin_text = "") const;

  // For runs whose output holds such text on purpose (a text of the test, given as input or
  // as a server's reply, echoed as it is; a plug-in's metadata, whose usages are templates):
  // the runs after this call skip the check, until it is called with false.
  void AllowPlaceholderText(bool allowed = true) { check_placeholders_ = !allowed; }

  // Paths of build products.
  static std::string BinaryPath();
  static std::string FakePath(const std::string& name);

 private:
  TempDir home_;
  std::map<std::string, std::string> env_;
  bool check_placeholders_ = true;
};

// The first unfilled placeholder or "<no value>" in a text, or "" when there is none.
std::string FindPlaceholderText(const std::string& text);

// Lines that the fake recorder program appended to its record file, one JSON object
// per invocation: {"args": [...], "env": {"NAME": "value", ...}}.
std::vector<std::string> ReadRecordLines(const std::string& record_file);

}  // namespace zt::testing
