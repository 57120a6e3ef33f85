/*
 * Orders load balancer types and methods by Id, and product items by the recurring fee of their
 * first price alone. Fees compare as doubles, and an item with no price, or no fee in its first
 * one, comes first.
 */
#include "infra_plugin/cells/lbsort.h"

#include "infra_api/datatypes/records/Product_Item_Price.h"

namespace zt::infra_plugin::cells {

using namespace infra_api::datatypes;
using sort_keys::Field;

ZT_SORT_BY(HCTypesByID, Network_Application_Delivery_Controller_LoadBalancer_Health_Check_Type,
           kNumber, kFirst, Field(r.Id))
ZT_SORT_BY(RoutingTypesByID, Network_Application_Delivery_Controller_LoadBalancer_Routing_Type,
           kNumber, kFirst, Field(r.Id))
ZT_SORT_BY(RoutingMethodsByID, Network_Application_Delivery_Controller_LoadBalancer_Routing_Method,
           kNumber, kFirst, Field(r.Id))
ZT_SORT_BY(LBProductItemByPrice, Product_Item, kDecimal, kFirst,
           r.Prices.empty() ? nullptr : Field(r.Prices.front().RecurringFee))

}  // namespace zt::infra_plugin::cells
