/*
 * Supplies the orderings for load balancer option lists (health check types, routing types and
 * routing methods) and for the product items priced for them. The three option lists are ordered
 * by numeric Id, while product items are ordered by a recurring fee. Each constructor passes its
 * vector and a less-than lambda to SortOrder, and the lambda leaves the comparison to LessBy.
 */
#include "infra_plugin/utils/lbsort.h"

namespace zt::infra_plugin::utils {

using namespace infra_api::datatypes;
using sort_keys::Absent;
using sort_keys::Field;
using sort_keys::Follow;
using sort_keys::Kind;
using sort_keys::LessBy;

HCTypesByID::HCTypesByID(std::vector<Network_Application_Delivery_Controller_LoadBalancer_Health_Check_Type>& records)
    : SortOrder(records, [](const Network_Application_Delivery_Controller_LoadBalancer_Health_Check_Type& a, const Network_Application_Delivery_Controller_LoadBalancer_Health_Check_Type& b) {
        return LessBy<Kind::kNumber, Absent::kFirst>(
            a, b, [](const Network_Application_Delivery_Controller_LoadBalancer_Health_Check_Type& r) { return Field(r.Id); });
      }) {}

RoutingTypesByID::RoutingTypesByID(std::vector<Network_Application_Delivery_Controller_LoadBalancer_Routing_Type>& records)
    : SortOrder(records, [](const Network_Application_Delivery_Controller_LoadBalancer_Routing_Type& a, const Network_Application_Delivery_Controller_LoadBalancer_Routing_Type& b) {
        return LessBy<Kind::kNumber, Absent::kFirst>(
            a, b, [](const Network_Application_Delivery_Controller_LoadBalancer_Routing_Type& r) { return Field(r.Id); });
      }) {}

RoutingMethodsByID::RoutingMethodsByID(std::vector<Network_Application_Delivery_Controller_LoadBalancer_Routing_Method>& records)
    : SortOrder(records, [](const Network_Application_Delivery_Controller_LoadBalancer_Routing_Method& a, const Network_Application_Delivery_Controller_LoadBalancer_Routing_Method& b) {
        return LessBy<Kind::kNumber, Absent::kFirst>(
            a, b, [](const Network_Application_Delivery_Controller_LoadBalancer_Routing_Method& r) { return Field(r.Id); });
      }) {}

// Just the first entry of Prices counts: an item whose fees are 50 and then 20 is ordered by 50,
// so the order of that list affects the result.
LBProductItemByPrice::LBProductItemByPrice(std::vector<Product_Item>& records)
    : SortOrder(records, [](const Product_Item& a, const Product_Item& b) {
        // The empty check must come before front(), which is undefined on an empty vector. An item
        // without prices yields nullptr, a null key, and both arms of the conditional must settle
        // on one type, so Field's result has to be compatible with nullptr. The kDecimal kind fits
        // a fee with a fraction, such as 9.25 against 9.5.
        return LessBy<Kind::kDecimal, Absent::kFirst>(
            a, b, [](const Product_Item& r) { return r.Prices.empty() ? nullptr : Field(r.Prices.front().RecurringFee); });
      }) {}

}  // namespace zt::infra_plugin::utils
