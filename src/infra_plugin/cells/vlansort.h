// Sort orders: vLANs.
#pragma once

#include <vector>

#include "infra_api/datatypes/records/Network_Vlan.h"
#include "infra_plugin/cells/sort_order.h"

namespace zt::infra_plugin::cells {

// Declares the orders over Network_Vlan; vlansort.cpp gives each one its key under the same name
// and includes the router, location and firewall records those keys touch.
ZT_SORT_ORDER(VlanById, Network_Vlan);
ZT_SORT_ORDER(VlanByNumber, Network_Vlan);
ZT_SORT_ORDER(VlanByName, Network_Vlan);
ZT_SORT_ORDER(VlanByFirewall, Network_Vlan);
ZT_SORT_ORDER(VlanByDatacenter, Network_Vlan);
ZT_SORT_ORDER(VlanByHardwareCount, Network_Vlan);
ZT_SORT_ORDER(VlanByVirtualServerCount, Network_Vlan);
ZT_SORT_ORDER(VlanByPublicIPCount, Network_Vlan);

}  // namespace zt::infra_plugin::cells
