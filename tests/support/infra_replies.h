// The end-to-end frame with a table of replies: each call is answered by "VERB path" below the
// endpoint without ".json" (the n-th answer of its list, the last one again after that), and
// Wire() gives what was sent, as "VERB path?objectMask=..&objectFilter=.. body".
//
//   Reply("GET Skarneth_Account/getSshKeys", {{200, "[]"}});
//   auto result = zt_.Run({"sk", "security", "sshkey-list"});
//   EXPECT_EQ(Wire(), std::vector<std::string>{"GET Skarneth_Account/getSshKeys.json"});
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "support/infra_end_to_end.h"

namespace zt::testing {

class InfraRepliesEndToEnd : public InfraEndToEnd {
 protected:
  InfraRepliesEndToEnd() {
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

  void Reply(const std::string& key, std::vector<FakeResponse> answers) {
    replies_[key] = std::move(answers);
    served_[key] = 0;
  }

  std::vector<std::string> Wire() const {
    std::vector<std::string> lines;
    for (const InfraCall& call : api_.Calls()) {
      std::string line = call.request.method + " " +
                         call.request.path.substr(call.request.path.find("Skarneth_"));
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

 private:
  static std::string Key(const InfraCall& call) {
    std::string path = call.request.path.substr(call.request.path.find("Skarneth_"));
    return call.request.method + " " + path.substr(0, path.size() - 5);
  }

  std::map<std::string, std::vector<FakeResponse>> replies_;
  std::map<std::string, std::size_t> served_;
};

}  // namespace zt::testing
