// Sort orders: virtual servers.
#pragma once

#include <vector>

#include "infra_api/datatypes/records/Virtual_Guest.h"
#include "infra_plugin/cells/sort_order.h"

namespace zt::infra_plugin::cells {

// Declares the orders over Virtual_Guest; the key of each one stands in vssort.cpp under the same
// name, so an order added here goes with a ZT_SORT_BY line there.
ZT_SORT_ORDER(VirtualGuestById, Virtual_Guest);
ZT_SORT_ORDER(VirtualGuestByHostname, Virtual_Guest);
ZT_SORT_ORDER(VirtualGuestByDomain, Virtual_Guest);
ZT_SORT_ORDER(VirtualGuestByDatacenter, Virtual_Guest);
ZT_SORT_ORDER(VirtualGuestByCPU, Virtual_Guest);
ZT_SORT_ORDER(VirtualGuestByMemory, Virtual_Guest);
ZT_SORT_ORDER(VirtualGuestByPrimaryIp, Virtual_Guest);
ZT_SORT_ORDER(VirtualGuestByBackendIp, Virtual_Guest);

}  // namespace zt::infra_plugin::cells
