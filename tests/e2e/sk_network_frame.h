// The end-to-end frame of the network commands (sk vlan, subnet, globalip, securitygroup):
// replies by "VERB Service/path" (no ".json"), the n-th reply of a list for the n-th call
// (the last one repeats), and the calls as one line each.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/infra_end_to_end.h"

namespace zt::testing {

class SkNetworkTest : public InfraEndToEnd {
 protected:
  SkNetworkTest() {
    api_.AnswerAll([this](const InfraCall& call) {
      std::string key = Key(call);
      auto found = replies_.find(key);
      if (found == replies_.end() || found->second.empty()) {
        return FakeResponse{404, R"({"error":"no route )" + key + R"(","code":"Skarneth_Exception"})"};
      }
      std::size_t n = served_[key]++;
      return found->second[std::min(n, found->second.size() - 1)];
    });
  }

  static std::string Key(const InfraCall& call) {
    std::string path = call.request.path.substr(call.request.path.find("Skarneth_"));
    return call.request.method + " " + path.substr(0, path.size() - 5);
  }
  void Reply(const std::string& key, std::vector<FakeResponse> answers) {
    replies_[key] = std::move(answers);
  }
  void Reply(const std::string& key, const std::string& body) { Reply(key, {{200, body}}); }

  // "VERB Service/path?objectMask=...&objectFilter=... body", the query decoded.
  std::vector<std::string> Wire() const {
    std::vector<std::string> lines;
    for (const InfraCall& call : api_.Calls()) {
      std::string line = Key(call);
      std::string query;
      for (const char* key : {"objectMask", "objectFilter"}) {
        std::string value = call.request.Query(key);
        if (!value.empty()) query += (query.empty() ? "?" : "&") + std::string(key) + "=" + value;
      }
      line += query;
      if (!call.request.body.empty()) line += " " + call.request.body;
      lines.push_back(line);
    }
    return lines;
  }

  // zt sk <words...>
  ZtResult Sk(std::vector<std::string> words, const std::string& input = "") {
    words.insert(words.begin(), "sk");
    return zt_.Run(words, input);
  }

  static constexpr const char* kNotFound =
      R"({"error":"Unable to find object with id of '5'.","code":"Skarneth_Exception_ObjectNotFound"})";
  static constexpr const char* kDenied =
      R"({"error":"Permission denied","code":"Skarneth_Exception_Public"})";

  std::map<std::string, std::vector<FakeResponse>> replies_;
  std::map<std::string, std::size_t> served_;
};

}  // namespace zt::testing
