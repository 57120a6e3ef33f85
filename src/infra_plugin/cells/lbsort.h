// Sort orders: load balancer lists.
#pragma once

#include <vector>

#include "infra_api/datatypes/records/Network_Application_Delivery_Controller_LoadBalancer_Health_Check_Type.h"
#include "infra_api/datatypes/records/Network_Application_Delivery_Controller_LoadBalancer_Routing_Method.h"
#include "infra_api/datatypes/records/Network_Application_Delivery_Controller_LoadBalancer_Routing_Type.h"
#include "infra_api/datatypes/records/Product_Item.h"
#include "infra_plugin/cells/sort_order.h"

namespace zt::infra_plugin::cells {

// These lists have no other order here than by Id; a record without an Id comes before those with
// one.
ZT_SORT_ORDER(HCTypesByID, Network_Application_Delivery_Controller_LoadBalancer_Health_Check_Type);
ZT_SORT_ORDER(RoutingTypesByID, Network_Application_Delivery_Controller_LoadBalancer_Routing_Type);
ZT_SORT_ORDER(RoutingMethodsByID,
              Network_Application_Delivery_Controller_LoadBalancer_Routing_Method);
// Further prices of an item do not count: one whose first fee is 10 comes after one at 9.5, even
// if its second price is lower.
ZT_SORT_ORDER(LBProductItemByPrice, Product_Item);

}  // namespace zt::infra_plugin::cells
