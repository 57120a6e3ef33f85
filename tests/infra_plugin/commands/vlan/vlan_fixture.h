// The fixture of the "zt sk vlan" tests: the network frame, and the data centre, package items
// and placed order of a VLAN order.
#pragma once

#include <string>
#include <vector>

#include "infra_plugin/commands/network/network_fixture.h"

namespace zt::testing {

class SkVlanTest : public SkNetworkTest {
 protected:
  void Catalogue() {
    Reply("GET Skarneth_Location_Datacenter/getDatacenters", R"([{"id":1234,"name":"dal09"}])");
    Reply("GET Skarneth_Product_Package/0/getItems", R"([
      {"keyName":"PRIVATE_NETWORK_VLAN","prices":[{"id":10,"locationGroupId":3},{"id":11}]},
      {"itemCategory":{"categoryCode":"static_sec_ip_addresses"},"capacity":16,"prices":[{"id":16}]}])");
    Reply("POST Skarneth_Product_Order/placeOrder", R"({"orderId":777})");
  }
};

}  // namespace zt::testing
