// The fixture of the "zt sk security" tests: the replies by call, a directory for the files
// the commands read and write, and the command line and file helpers.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/infra_replies.h"
#include "support/temp_dir.h"

namespace zt::testing {

class SkSecurityTest : public InfraRepliesEndToEnd {
 protected:
  static std::vector<std::string> Args(std::vector<std::string> words) {
    words.insert(words.begin(), {"sk", "security"});
    return words;
  }

  static std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  static unsigned ModeOf(const std::string& path) {
    return static_cast<unsigned>(std::filesystem::status(path).permissions()) & 0777u;
  }

  TempDir files_;
};

}  // namespace zt::testing
