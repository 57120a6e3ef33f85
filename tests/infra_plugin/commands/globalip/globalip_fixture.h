// The fixture of the "zt sk globalip" tests: the network frame with the package items of a
// global IPv4 and IPv6 address.
#pragma once

#include <string>
#include <vector>

#include "infra_plugin/commands/network/network_fixture.h"

namespace zt::testing {

class SkGlobalIPTest : public SkNetworkTest {
 protected:
  SkGlobalIPTest() {
    Reply("GET Skarneth_Product_Package/0/getItems", R"([
        {"itemCategory":{"categoryCode":"global_ipv4"},"capacity":0,"prices":[{"id":4}]},
        {"itemCategory":{"categoryCode":"global_ipv6"},"capacity":0,"description":"Global IPv6","prices":[{"id":6}]}])");
  }
};

}  // namespace zt::testing
