// The frame of the "zt sk block" and "zt sk file" end-to-end tests: the table of replies,
// the storage package fixture and a run of "zt sk <space> <words...>".
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/infra_replies.h"

namespace zt::testing {

class StorageEndToEnd : public InfraRepliesEndToEnd {
 protected:
  using InfraRepliesEndToEnd::Reply;
  void Reply(const std::string& key, const std::string& body) { Reply(key, {{200, body}}); }

  // The storage package (fixtures/storage/storage_package.json): a price for every finder,
  // beside prices bound to a location group, which no finder may choose.
  static std::string Package() {
    std::ifstream file(std::string(ZT_TESTS_DIR) + "/e2e/fixtures/storage/storage_package.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  // The command names a namespace's help lists under "COMMANDS:", in order.
  static std::vector<std::string> CommandNames(const std::string& help) {
    std::vector<std::string> names;
    std::size_t line = help.find("COMMANDS:\n");
    if (line == std::string::npos) return names;
    for (line += 10; help.compare(line, 3, "   ") == 0 && help[line + 3] != '\n';
         line = help.find('\n', line) + 1) {
      names.push_back(help.substr(line + 3, help.find(' ', line + 3) - line - 3));
    }
    return names;
  }

  ZtResult Sk(const std::string& space, std::vector<std::string> words,
              const std::string& input = "") {
    words.insert(words.begin(), {"sk", space});
    return zt_.Run(words, input);
  }
};

}  // namespace zt::testing
