// The end-to-end frame of the network commands (sk vlan, subnet, globalip, securitygroup):
// the table of replies of infra_replies.h, a reply given by its body alone, the command line
// after "sk", and the two API failures the tests answer with.
#pragma once

#include <string>
#include <vector>

#include "support/infra_replies.h"

namespace zt::testing {

class SkNetworkTest : public InfraRepliesEndToEnd {
 protected:
  using InfraRepliesEndToEnd::Reply;
  void Reply(const std::string& key, const std::string& body) { Reply(key, {{200, body}}); }

  // zt sk <words...>
  ZtResult Sk(std::vector<std::string> words, const std::string& input = "") {
    words.insert(words.begin(), "sk");
    return zt_.Run(words, input);
  }

  static constexpr const char* kNotFound =
      R"({"error":"Unable to find object with id of '5'.","code":"Skarneth_Exception_ObjectNotFound"})";
  static constexpr const char* kDenied =
      R"({"error":"Permission denied","code":"Skarneth_Exception_Public"})";
};

}  // namespace zt::testing
