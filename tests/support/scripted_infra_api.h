// The end-to-end frame with answers scripted per call: Reply("GET Skarneth_Account/
// getNetworkTunnelContexts", {...}) answers that call (the n-th answer for the n-th call,
// the last one again after), any other call gets a 404 API error, and Wire() gives every
// call made as "VERB path?objectMask=..&objectFilter=.. body", the query decoded.
//
//   class SkIpsecTest : public zt::testing::ScriptedInfraApi {};
//   Reply("POST Skarneth_Network_Tunnel_Module_Context/7/applyConfigurationsToDevice",
//         {{200, "true"}});
#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/infra_end_to_end.h"

namespace zt::testing {

class ScriptedInfraApi : public InfraEndToEnd {
 protected:
  ScriptedInfraApi() {
    api_.AnswerAll([this](const InfraCall& call) {
      std::string path = call.request.path.substr(call.request.path.find("Skarneth_"));
      std::string key = call.request.method + " " + path.substr(0, path.size() - 5);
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
  }

  std::vector<std::string> Wire() const {
    std::vector<std::string> lines;
    for (const InfraCall& call : api_.Calls()) {
      std::string line =
          call.request.method + " " + call.request.path.substr(call.request.path.find("Skarneth_"));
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

  std::map<std::string, std::vector<FakeResponse>> replies_;
  std::map<std::string, std::size_t> served_;
};

}  // namespace zt::testing
