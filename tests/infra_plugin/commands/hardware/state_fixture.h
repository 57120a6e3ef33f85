// The fixture of the tests of the power and lifecycle commands of "zt sk hardware": the
// built zt against the fake infrastructure API, the server's look-up answered, every other
// call answered true, and the calls sent.
#pragma once

#include <string>
#include <vector>

#include "support/infra_calls.h"
#include "support/infra_end_to_end.h"

namespace zt::testing {

class HardwareStateTest : public InfraEndToEnd {
 protected:
  static constexpr const char* kLookUp = "GET /rest/v3.1/Skarneth_Hardware_Server/123.json";

  HardwareStateTest() { Server(R"({"id":123,"billingItem":{"id":77}})"); }
  // The reply of the server's look-up; every other call answers true.
  void Server(std::string reply) {
    api_.AnswerAll([reply](const InfraCall& call) {
      if (call.service == "Skarneth_Hardware_Server" && call.method.empty()) {
        return FakeResponse{200, reply};
      }
      return FakeResponse{200, "true"};
    });
  }
  // "METHOD /path.json body" of each call, in order.
  std::vector<std::string> Sent() const {
    std::vector<std::string> sent;
    for (const auto& call : api_.Calls()) {
      std::string line = call.request.method + " " + call.request.path;
      if (!call.request.body.empty()) line += " " + call.request.body;
      sent.push_back(line);
    }
    return sent;
  }
  ZtResult Run(std::vector<std::string> words, const std::string& input = "") {
    words.insert(words.begin(), {"sk", "hardware"});
    return zt_.Run(words, input);
  }
};

}  // namespace zt::testing
