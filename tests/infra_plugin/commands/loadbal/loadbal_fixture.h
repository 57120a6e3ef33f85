// The fixture of the "zt sk loadbal" tests: the replies by call, the load balancer most of
// them work on and the body of the last call, which an edit sends.
#pragma once

#include <string>

#include "support/infra_replies.h"

namespace zt::testing {

class SkLoadbalTest : public InfraRepliesEndToEnd {
 protected:
  static constexpr const char* kBalancer =
      "Skarneth_Network_Application_Delivery_Controller_LoadBalancer_VirtualIpAddress/17";

  // What the edit sent: the body of the last call.
  std::string EditBody() const {
    auto wire = Wire();
    const std::string& last = wire.back();
    return last.substr(last.find(' ', last.find(' ') + 1) + 1);
  }
};

}  // namespace zt::testing
