// Sort orders: bare-metal servers.
#pragma once

#include <vector>

#include "infra_api/datatypes/records/Hardware_Server.h"
#include "infra_plugin/cells/sort_order.h"

namespace zt::infra_plugin::cells {

ZT_SORT_ORDER(HardwareById, Hardware_Server);
ZT_SORT_ORDER(HardwareByGuid, Hardware_Server);
ZT_SORT_ORDER(HardwareByHostname, Hardware_Server);
ZT_SORT_ORDER(HardwareByDomain, Hardware_Server);
ZT_SORT_ORDER(HardwareByCPU, Hardware_Server);
ZT_SORT_ORDER(HardwareByMemory, Hardware_Server);
ZT_SORT_ORDER(HardwareByPublicIP, Hardware_Server);
ZT_SORT_ORDER(HardwareByPrivateIP, Hardware_Server);
ZT_SORT_ORDER(HardwareByRemoteIP, Hardware_Server);
ZT_SORT_ORDER(HardwareByStatus, Hardware_Server);
ZT_SORT_ORDER(HardwareByLocation, Hardware_Server);
ZT_SORT_ORDER(HardwareByCreated, Hardware_Server);
// The user name lies behind four relations, from billing item to order item, order and user
// record; if one is absent, the server is compared by Id.
ZT_SORT_ORDER(HardwareByCreatedBy, Hardware_Server);
ZT_SORT_ORDER(HardwareByOS, Hardware_Server);

}  // namespace zt::infra_plugin::cells
