// The fixture of the tests of the power and state commands of "zt sk vs": every call
// answered "true", and the calls sent.
#pragma once

#include <string>
#include <vector>

#include "support/infra_calls.h"
#include "support/infra_end_to_end.h"

namespace zt::testing {

class VsStateTest : public InfraEndToEnd {
 protected:
  static constexpr const char* kGuest = "/rest/v3.1/Skarneth_Virtual_Guest/123";

  VsStateTest() {
    api_.AnswerAll([](const InfraCall&) { return FakeResponse{200, "true"}; });
  }
  // "METHOD /path.json" of each call, in order.
  std::vector<std::string> Sent() const {
    std::vector<std::string> sent;
    for (const auto& call : api_.Calls()) {
      sent.push_back(call.request.method + " " + call.request.path);
    }
    return sent;
  }
};

}  // namespace zt::testing
