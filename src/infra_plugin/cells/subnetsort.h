// Sort orders: subnets.
#pragma once

#include <vector>

#include "infra_api/datatypes/records/Network_Subnet.h"
#include "infra_plugin/cells/sort_order.h"

namespace zt::infra_plugin::cells {

// Declares the subnet orders, whose keys subnetsort.cpp defines under the same names. The linked
// records those keys touch are included there, so this header needs only the Network_Subnet
// record.
ZT_SORT_ORDER(SubnetById, Network_Subnet);
ZT_SORT_ORDER(SubnetByIdentifier, Network_Subnet);
ZT_SORT_ORDER(SubnetByType, Network_Subnet);
ZT_SORT_ORDER(SubnetByNetworkSpace, Network_Subnet);
ZT_SORT_ORDER(SubnetByDatacenter, Network_Subnet);
ZT_SORT_ORDER(SubnetByVlanId, Network_Subnet);
ZT_SORT_ORDER(SubnetByIpCount, Network_Subnet);
ZT_SORT_ORDER(SubnetByHardwareCount, Network_Subnet);
ZT_SORT_ORDER(SubnetByVSCount, Network_Subnet);

}  // namespace zt::infra_plugin::cells
