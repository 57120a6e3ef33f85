// The fixture of the "zt sk securitygroup" tests: the network frame, the bodies sent and a run
// of "zt sk securitygroup <words...>".
#pragma once

#include <string>
#include <vector>

#include "infra_plugin/commands/network/network_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {

class SkSecurityGroupTest : public SkNetworkTest {
 protected:
  // The body of each call, in order.
  std::vector<std::string> Bodies() const {
    std::vector<std::string> bodies;
    for (const InfraCall& call : api_.Calls()) bodies.push_back(call.request.body);
    return bodies;
  }
  ZtResult Group(std::vector<std::string> words, const std::string& input = "") {
    words.insert(words.begin(), "securitygroup");
    return Sk(words, input);
  }
};

}  // namespace zt::testing
