/*
 * Carries out the load balancer commands as calls to the infrastructure API. Lookups, deletions
 * and toggles are mostly single calls, while orders, cancellations and resets first look up an id
 * they need. Adding or editing a group or service reads nested records, changes them in memory and
 * submits them through EditObject on the virtual IP address. A caller's group id is matched
 * against virtual servers; the service group nested inside holds the routing ids and the services.
 * A failed read is returned before any change is sent, and nothing is cached between calls.
 */
#include "infra_plugin/managers/loadbal_manager.h"

#include "infra_api/datatypes/records/Billing_Item.h"
#include "infra_api/datatypes/records/Container_Product_Order_Network_LoadBalancer.h"
#include "infra_api/datatypes/records/Hardware.h"
#include "infra_api/datatypes/records/Location.h"
#include "infra_api/datatypes/records/Network_Application_Delivery_Controller_LoadBalancer_Health_Check.h"
#include "infra_api/datatypes/records/Network_Application_Delivery_Controller_LoadBalancer_Service.h"
#include "infra_api/datatypes/records/Network_Application_Delivery_Controller_LoadBalancer_Service_Group.h"
#include "infra_api/datatypes/records/Network_Application_Delivery_Controller_LoadBalancer_Service_Group_CrossReference.h"
#include "infra_api/datatypes/records/Network_Application_Delivery_Controller_LoadBalancer_VirtualServer.h"
#include "infra_api/datatypes/records/Network_Subnet_IpAddress.h"
#include "infra_api/datatypes/records/Product_Item_Price.h"
#include "infra_api/datatypes/undeclared.h"
#include "infra_api/datatypes/value.h"
#include "infra_api/filter/filter.h"
#include "infra_plugin/i18n/i18n.h"
#include "infra_plugin/managers/kit.h"

namespace zt::infra_plugin::managers {
namespace {

using i18n::T;
namespace filter = infra_api::filter;
using VirtualServer = datatypes::Network_Application_Delivery_Controller_LoadBalancer_VirtualServer;
using ServiceGroup = datatypes::Network_Application_Delivery_Controller_LoadBalancer_Service_Group;
using Service = datatypes::Network_Application_Delivery_Controller_LoadBalancer_Service;

// Read for group changes. The nested services and their group references are fetched too, although
// no group setting touches them, because the same tree is submitted again by EditObject.
constexpr std::string_view kGroupEditMask =
    "virtualServers[serviceGroups[services[groupReferences]]]";
// Rooted at the balancer, since AddService reads the whole object and appends to one of its
// virtual servers.
constexpr std::string_view kServiceAddMask =
    "virtualServers[serviceGroups[services[enabled,port,ipAddressId,healthChecks,"
    "groupReferences.weight]]]";
// Rooted one level lower than the two masks above: EditService reads through GetVirtualServers,
// whose results are already virtual servers. The service id is asked for because it is compared
// before an edit, and the health check type and weight because they may be changed.
constexpr std::string_view kServiceEditMask =
    "serviceGroups[services[id,enabled,port,ipAddressId,healthChecks.healthCheckTypeId,"
    "groupReferences.weight]]";

// Copies a setting only when it is present, so an absent one leaves the value that was read.
// Presence decides, not the number: a given 0 is still written.
template <class Field>
void SetWhenGiven(Field& field, const std::optional<std::int64_t>& value) {
  if (value) field = *value;
}

}  // namespace

// Builds each service handle from the same session, so all calls of one manager go out under that
// session.
loadBalancerManager::loadBalancerManager(infra_api::session::Session& session)
    : AccountService(infra_api::services::GetAccountService(session)),
      ProductService(infra_api::services::GetProductPackageService(session)),
      LoadBalancerService(
          infra_api::services::
              GetNetworkApplicationDeliveryControllerLoadBalancerVirtualIpAddressService(session)),
      LoadBalancerServiceService(
          infra_api::services::GetNetworkApplicationDeliveryControllerLoadBalancerServiceService(
              session)),
      LoadBalancerVirtualServerService(
          infra_api::services::
              GetNetworkApplicationDeliveryControllerLoadBalancerVirtualServerService(session)),
      LoadBalancerServiceGroupService(
          infra_api::services::
              GetNetworkApplicationDeliveryControllerLoadBalancerServiceGroupService(session)),
      HealthCheckTypeService(
          infra_api::services::
              GetNetworkApplicationDeliveryControllerLoadBalancerHealthCheckTypeService(session)),
      RoutingMethodService(
          infra_api::services::
              GetNetworkApplicationDeliveryControllerLoadBalancerRoutingMethodService(session)),
      RoutingTypeService(
          infra_api::services::
              GetNetworkApplicationDeliveryControllerLoadBalancerRoutingTypeService(session)),
      LocationService(infra_api::services::GetLocationService(session)),
      BillingService(infra_api::services::GetBillingItemService(session)),
      OrderService(infra_api::services::GetProductOrderService(session)) {}

std::unique_ptr<LoadBalancerManager> NewLoadBalancerManager(infra_api::session::Session& session) {
  return std::make_unique<loadBalancerManager>(session);
}

Result<std::vector<HealthCheckType>> loadBalancerManager::GetHealthCheckTypes() {
  return HealthCheckTypeService.GetAllObjects();
}
Result<std::vector<RoutingMethod>> loadBalancerManager::GetRoutingMethods() {
  return RoutingMethodService.GetAllObjects();
}
Result<std::vector<RoutingType>> loadBalancerManager::GetRoutingTypes() {
  return RoutingTypeService.GetAllObjects();
}

// Searches the items of package 0, the same package id AddLocalLoadBalancer orders from. The
// description filter is part of the request; afterwards items that came back without a description
// are dropped. An empty outcome is reported as an error, so a successful result holds at least one
// item and each item has a description.
Result<std::vector<datatypes::Product_Item>> loadBalancerManager::GetLBPackages() {
  auto items =
      ProductService.Id(0)
          .Filter(filter::Build(filter::Path("items.description").Contains("Load Balancer")))
          .GetItems();
  if (!items) return Fail(items.error());
  std::vector<datatypes::Product_Item> kept;
  for (auto& item : *items) {
    if (item.Description) kept.push_back(std::move(item));
  }
  if (kept.empty()) return Fail(Error(T("No product item found for load balancer")));
  return kept;
}

// Turns a data center name into its id by fetching the list and scanning it. The comparison is
// exact and case-sensitive, so "ABC01" does not match "abc01". An entry without a name is passed
// over, and the first match wins.
Result<std::int64_t> loadBalancerManager::GetLocation(const std::string& datacenter) {
  auto datacenters = LocationService.GetDatacenters();
  if (!datacenters) return Fail(datacenters.error());
  for (const auto& location : *datacenters) {
    if (location.Name && *location.Name == datacenter) return location.Id.value_or(0);
  }
  return Fail(Error(T("No data center is found with name {{.Name}}", {{"Name", datacenter}})));
}

// The name is resolved first, so an unknown data center ends here with GetLocation's error and no
// order is placed.
Result<datatypes::Container_Product_Order_Receipt> loadBalancerManager::AddLocalLoadBalancer(
    std::int64_t price_id, const std::string& datacenter) {
  auto location = GetLocation(datacenter);
  if (!location) return Fail(location.error());
  datatypes::Container_Product_Order_Network_LoadBalancer order;
  // The order is handed to PlaceOrder wrapped in a generic Value, so the concrete container type
  // is named in the data itself.
  order.ComplexType = "Skarneth_Container_Product_Order_Network_LoadBalancer";
  order.PackageId = 0;
  // The order takes its location as text: an id of 1234 goes out as "1234".
  order.Location = std::to_string(*location);
  order.Quantity = 1;
  datatypes::Product_Item_Price price;
  price.Id = price_id;
  order.Prices.push_back(std::move(price));
  // Value is given the address of the local order, which stays alive until the call returns.
  return OrderService.PlaceOrder(datatypes::Value(&order), false);
}

Result<std::vector<LoadBalancer>> loadBalancerManager::GetLocalLoadBalancers(
    const std::string& datacenter, std::int64_t order_id, const std::string& ip_address) {
  // Each given criterion adds one filter. With data center "abc01", order id 0 and an empty
  // address, only the data center filter is added. The paths start at adcLoadBalancers because the
  // read is made on the account, not on a balancer.
  filter::Filters filters;
  if (!datacenter.empty()) {
    filters.push_back(
        filter::Path("adcLoadBalancers.loadBalancerHardware.datacenter.name").Eq(datacenter));
  }
  if (order_id != 0) {
    filters.push_back(filter::Path("adcLoadBalancers.billingItem.orderItem.order.id").Eq(order_id));
  }
  if (!ip_address.empty()) {
    filters.push_back(filter::Path("adcLoadBalancers.ipAddress.ipAddress").Eq(ip_address));
  }
  return AccountService
      .Mask("loadBalancerHardware[datacenter.name],billingItem.orderItem.order.id,ipAddress")
      .Filter(filters.Build())
      .GetAdcLoadBalancers();
}

Result<LoadBalancer> loadBalancerManager::GetLocalLoadBalancer(std::int64_t loadbal_id,
                                                               const std::string& mask) {
  // Both branches are string views; the one over the caller's mask stays valid because that string
  // outlives this call.
  return LoadBalancerService.Id(loadbal_id)
      .Mask(mask.empty() ? kDefaultLoadBalancerMask : std::string_view(mask))
      .GetObject();
}

// Cancelling takes two steps: the balancer's billing item is looked up, then the cancellation is
// made on that item rather than on the balancer.
Status loadBalancerManager::CancelLoadBalancer(std::int64_t loadbal_id) {
  auto billing = LoadBalancerService.Id(loadbal_id).GetBillingItem();
  if (!billing) return Fail(billing.error());
  // A read can succeed and still carry no id. This check gives that case its own message and makes
  // the dereference below valid.
  if (!billing->Id) {
    return Fail(Error(
        T("No billing item is found with load balancer with ID: {{.ID}}", {{"ID", loadbal_id}})));
  }
  return Done(BillingService.Id(*billing->Id).CancelService());
}

Status loadBalancerManager::DeleteService(std::int64_t service_id) {
  return Done(LoadBalancerServiceService.Id(service_id).DeleteObject());
}
// Deletes through the virtual server service, as the id given for a group is a virtual server's
// id.
Status loadBalancerManager::DeleteServiceGroup(std::int64_t group_id) {
  return Done(LoadBalancerVirtualServerService.Id(group_id).DeleteObject());
}
Status loadBalancerManager::ToggleServiceStatus(std::int64_t service_id) {
  return Done(LoadBalancerServiceService.Id(service_id).ToggleStatus());
}

// Goes from the virtual server's id to the nested group's id with a filtered read, then acts on
// that group.
Status loadBalancerManager::ResetServiceGroup(std::int64_t loadbal_id, std::int64_t group_id) {
  auto servers = LoadBalancerService.Id(loadbal_id)
                     .Mask("serviceGroups")
                     .Filter(filter::Build(filter::Path("virtualServers.id").Eq(group_id)))
                     .GetVirtualServers();
  if (!servers) return Fail(servers.error());
  // An unmatched id gives an empty list, not a failed read, so it is checked here before front()
  // is used.
  if (servers->empty()) return Fail(Error(T("No virtual server is found.")));
  const auto& groups = servers->front().ServiceGroups;
  if (groups.empty()) return Fail(Error(T("No service group is found.")));
  // The group's own id, not the virtual server's id the command was given.
  return Done(
      LoadBalancerServiceGroupService.Id(groups.front().Id.value_or(0)).KickAllConnections());
}

Status loadBalancerManager::AddServiceGroup(std::int64_t loadbal_id,
                                            const GroupSettings& settings) {
  // Sent back whole: members the records lack go back as read.
  datatypes::KeepUndeclaredMembers keep;
  // The guard above is declared before this read and lives until the function returns, so it
  // covers both the read and the EditObject. Declaring it after the read would be too late.
  auto balancer = LoadBalancerService.Id(loadbal_id).Mask(kGroupEditMask).GetObject();
  if (!balancer) return Fail(balancer.error());
  VirtualServer server;
  // Each default applies on its own: with only port 443 given, the new server gets allocation 100,
  // port 443, routing type 2 and routing method 10.
  server.Allocation = settings.Allocation.value_or(100);
  server.Port = settings.Port.value_or(80);
  ServiceGroup group;
  group.RoutingTypeId = settings.RoutingTypeId.value_or(2);
  group.RoutingMethodId = settings.RoutingMethodId.value_or(10);
  server.ServiceGroups.push_back(std::move(group));
  // Appended beside the servers just read, so the existing ones are submitted together with the
  // new one. The new server carries no id.
  balancer->VirtualServers.push_back(std::move(server));
  return Done(LoadBalancerService.Id(loadbal_id).EditObject(*balancer));
}

Status loadBalancerManager::EditServiceGroup(std::int64_t loadbal_id, std::int64_t group_id,
                                             const GroupSettings& settings) {
  // Sent back whole: members the records lack go back as read.
  datatypes::KeepUndeclaredMembers keep;
  auto balancer = LoadBalancerService.Id(loadbal_id).Mask(kGroupEditMask).GetObject();
  if (!balancer) return Fail(balancer.error());
  if (!balancer->VirtualServers.empty()) {
    auto& server = balancer->VirtualServers.front();
    // An unset id counts as a mismatch. The test comes before any assignment, so a refused edit
    // has changed and sent nothing.
    if (!server.Id || *server.Id != group_id) {
      return Fail(Error(T("Service group is {{.GroupID}} not found.", {{"GroupID", group_id}})));
    }
    // A routing setting with no group to go to is refused before anything is written.
    if ((settings.RoutingTypeId || settings.RoutingMethodId) && server.ServiceGroups.empty()) {
      return Fail(Error(T("No service group is found.")));
    }
    // Allocation and port belong to the virtual server itself, while the routing ids below belong
    // to its nested group.
    SetWhenGiven(server.Allocation, settings.Allocation);
    SetWhenGiven(server.Port, settings.Port);
    // Reaching this point without a group means no routing setting was given, so skipping the
    // block loses nothing. The test also keeps front() off an empty list.
    if (!server.ServiceGroups.empty()) {
      SetWhenGiven(server.ServiceGroups.front().RoutingTypeId, settings.RoutingTypeId);
      SetWhenGiven(server.ServiceGroups.front().RoutingMethodId, settings.RoutingMethodId);
    }
  }
  return Done(LoadBalancerService.Id(loadbal_id).EditObject(*balancer));
}

Status loadBalancerManager::AddService(std::int64_t loadbal_id, std::int64_t group_id,
                                       const ServiceSettings& settings) {
  // Sent back whole: members the records lack go back as read.
  datatypes::KeepUndeclaredMembers keep;
  auto balancer = LoadBalancerService.Id(loadbal_id).Mask(kServiceAddMask).GetObject();
  if (!balancer) return Fail(balancer.error());
  for (auto& server : balancer->VirtualServers) {
    // Servers with another id, or none, stay as read and are still part of what is submitted.
    if (!server.Id || *server.Id != group_id) continue;
    // Nothing is sent when the matching virtual server has no group to take the service.
    if (server.ServiceGroups.empty()) return Fail(Error(T("No service group is found.")));
    Service service;
    // The record holds the flag as a number, so true becomes 1 and false 0.
    service.Enabled = settings.Enabled.value_or(true) ? 1 : 0;
    service.Port = settings.Port.value_or(80);
    // The address is the one setting without a default: when absent, the field stays unset in the
    // new service.
    if (settings.IpAddressId) service.IpAddressId = *settings.IpAddressId;
    datatypes::Network_Application_Delivery_Controller_LoadBalancer_Health_Check check;
    check.HealthCheckTypeId = settings.HealthCheckTypeId.value_or(21);
    service.HealthChecks.push_back(std::move(check));
    // The weight is not a field of the service; it sits on the reference between service and
    // group, so a new service needs one such entry to carry it.
    datatypes::Network_Application_Delivery_Controller_LoadBalancer_Service_Group_CrossReference
        reference;
    reference.Weight = settings.Weight.value_or(1);
    service.GroupReferences.push_back(std::move(reference));
    // The service joins the first group of the matching server.
    server.ServiceGroups.front().Services.push_back(std::move(service));
  }
  return Done(LoadBalancerService.Id(loadbal_id).EditObject(*balancer));
}

Status loadBalancerManager::EditService(std::int64_t loadbal_id, std::int64_t service_id,
                                        const ServiceSettings& settings) {
  // Sent back whole: members the records lack go back as read.
  datatypes::KeepUndeclaredMembers keep;
  // Selects virtual servers by a service nested in them, so the caller needs no group id. The
  // filter path starts at virtualServers although the mask starts below it.
  auto servers = LoadBalancerService.Id(loadbal_id)
                     .Mask(kServiceEditMask)
                     .Filter(filter::Build(
                         filter::Path("virtualServers.serviceGroups.services.id").Eq(service_id)))
                     .GetVirtualServers();
  if (!servers) return Fail(servers.error());
  if (servers->empty()) return Fail(Error(T("No virtual server is found.")));
  // A reference, not a copy: the changes made through it and through service below land in
  // *servers, which is what gets submitted.
  auto& groups = servers->front().ServiceGroups;
  if (!groups.empty() && !groups.front().Services.empty()) {
    auto& service = groups.front().Services.front();
    // Guards against changing a different service: the id must be present and equal to the one
    // asked for.
    if (!service.Id || *service.Id != service_id) {
      return Fail(Error(T("Service {{.ServiceID}} is not found.", {{"ServiceID", service_id}})));
    }
    // A setting with no place to go is refused before anything is written.
    if ((settings.Weight && service.GroupReferences.empty()) ||
        (settings.HealthCheckTypeId && service.HealthChecks.empty())) {
      return Fail(
          Error(T("Service {{.ServiceID}} has no health check or group reference to change.",
                  {{"ServiceID", service_id}})));
    }
    // Tests whether the option is present, then its value, so a given false disables the service
    // while an absent one leaves its state alone.
    if (settings.Enabled) service.Enabled = *settings.Enabled ? 1 : 0;
    SetWhenGiven(service.Port, settings.Port);
    // front() is valid here and in the health check block below because the check above refused a
    // given setting whose list is empty.
    if (settings.Weight) service.GroupReferences.front().Weight = *settings.Weight;
    if (settings.HealthCheckTypeId) {
      service.HealthChecks.front().HealthCheckTypeId = *settings.HealthCheckTypeId;
    }
    SetWhenGiven(service.IpAddressId, settings.IpAddressId);
  }
  // Only virtual servers were read, so they are wrapped in a fresh balancer record with no other
  // field set; the balancer is identified by the id on the call. The move empties *servers, so the
  // references into it must not be used for edits past this point.
  LoadBalancer balancer;
  balancer.VirtualServers = std::move(*servers);
  return Done(LoadBalancerService.Id(loadbal_id).EditObject(balancer));
}

}  // namespace zt::infra_plugin::managers
