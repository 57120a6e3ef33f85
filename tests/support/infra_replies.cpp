/*
 * Answers calls of the fake API from the reply table and turns the recorded calls back into
 * readable lines; a call whose key has no replies gets a 404 that names the key.
 */
#include "support/infra_replies.h"

#include <algorithm>

#include "support/infra_calls.h"

namespace zt::testing {

InfraRepliesEndToEnd::InfraRepliesEndToEnd() {
  api_.AnswerAll([this](const InfraCall& call) {
    std::string key = Key(call);
    auto found = replies_.find(key);
    if (found == replies_.end() || found->second.empty()) {
      return FakeResponse{404,
                          R"({"error":"no route )" + key + R"(","code":"Skarneth_Exception"})"};
    }
    // The count is kept per key and clamped to the last index: with two replies, calls one to four
    // get index 0, 1, 1, 1. The empty list was turned away above, so size() - 1 cannot wrap.
    std::size_t n = served_[key]++;
    return found->second[std::min(n, found->second.size() - 1)];
  });
}

std::vector<std::string> InfraRepliesEndToEnd::Wire() const {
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

std::string InfraRepliesEndToEnd::Key(const InfraCall& call) {
  // The path must contain "Skarneth_", as substr throws on npos.
  std::string path = call.request.path.substr(call.request.path.find("Skarneth_"));
  return call.request.method + " " + path.substr(0, path.size() - 5);
}

}  // namespace zt::testing
