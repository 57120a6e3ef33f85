// Sort orders: cDN accounts.
#pragma once

#include <vector>

#include "infra_api/datatypes/records/Network_ContentDelivery_Account.h"
#include "infra_plugin/cells/sort_order.h"

namespace zt::infra_plugin::cells {

// The order keeps a reference to the caller's vector, not a copy, so the vector must outlive it;
// Sort rearranges that same vector.
ZT_SORT_ORDER(AccountById, Network_ContentDelivery_Account);
ZT_SORT_ORDER(AccountByName, Network_ContentDelivery_Account);
ZT_SORT_ORDER(AccountByType, Network_ContentDelivery_Account);
ZT_SORT_ORDER(AccountByCreated, Network_ContentDelivery_Account);

}  // namespace zt::infra_plugin::cells
