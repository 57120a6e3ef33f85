// The fixture of the "zt sk ipsec" tests: the replies by call, the context listing that
// every look-up of a context by id goes through, and context 7 in it.
#pragma once

#include <string>

#include "support/infra_replies.h"

namespace zt::testing {

class SkIpsecTest : public InfraRepliesEndToEnd {
 protected:
  static constexpr const char* kContexts = "GET Skarneth_Account/getNetworkTunnelContexts";
  static constexpr const char* kContext = "Skarneth_Network_Tunnel_Module_Context/7/";
  // The context lookup by id under the default mask.
  static inline const std::string kDefaultLookup =
      std::string(kContexts) +
      ".json?objectMask=mask[id,name,friendlyName,internalPeerIpAddress,customerPeerIpAddress,"
      "createDate]&objectFilter={\"networkTunnelContexts\":{\"id\":{\"operation\":7}}}";

  void ContextSeven(const std::string& extra = "") {
    Reply(kContexts, {{200, R"([{"id":7,"accountId":42,"name":"ctx7")" + extra + "}]"}});
  }
};

}  // namespace zt::testing
