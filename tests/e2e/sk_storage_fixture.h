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

  ZtResult Sk(const std::string& space, std::vector<std::string> words,
              const std::string& input = "") {
    words.insert(words.begin(), {"sk", space});
    return zt_.Run(words, input);
  }
};

}  // namespace zt::testing
