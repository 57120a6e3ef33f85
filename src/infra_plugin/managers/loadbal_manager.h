// The load balancer manager: the one way the "sk loadbal" commands reach the API's local load
// balancers (virtual IP addresses), their virtual servers (the commands' service groups) and
// the services inside them. Group and service edits read the balancer, change it in memory
// and send it back whole. It prints nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "infra_api/datatypes/records/Container_Product_Order_Receipt.h"
#include "infra_api/datatypes/records/Network_Application_Delivery_Controller_LoadBalancer_Health_Check_Type.h"
#include "infra_api/datatypes/records/Network_Application_Delivery_Controller_LoadBalancer_Routing_Method.h"
#include "infra_api/datatypes/records/Network_Application_Delivery_Controller_LoadBalancer_Routing_Type.h"
#include "infra_api/datatypes/records/Network_Application_Delivery_Controller_LoadBalancer_VirtualIpAddress.h"
#include "infra_api/datatypes/records/Product_Item.h"
#include "infra_api/services/account.h"
#include "infra_api/services/billing.h"
#include "infra_api/services/location.h"
#include "infra_api/services/network.h"
#include "infra_api/services/product.h"
#include "toolkit/error.h"

namespace zt::infra_plugin::managers {

namespace datatypes = infra_api::datatypes;

using LoadBalancer =
    datatypes::Network_Application_Delivery_Controller_LoadBalancer_VirtualIpAddress;
using HealthCheckType =
    datatypes::Network_Application_Delivery_Controller_LoadBalancer_Health_Check_Type;
using RoutingMethod =
    datatypes::Network_Application_Delivery_Controller_LoadBalancer_Routing_Method;
using RoutingType = datatypes::Network_Application_Delivery_Controller_LoadBalancer_Routing_Type;

// The mask of GetLocalLoadBalancer when the caller passes none.
inline constexpr std::string_view kDefaultLoadBalancerMask =
    "loadBalancerHardware[datacenter],ipAddress,virtualServers[serviceGroups[routingMethod,"
    "routingType,services[healthChecks[type],groupReferences,ipAddress]]]";

// The settings of a service; an absent one is not given.
struct ServiceSettings {
  std::optional<std::int64_t> IpAddressId;
  std::optional<std::int64_t> Port;
  std::optional<bool> Enabled;
  std::optional<std::int64_t> HealthCheckTypeId;
  std::optional<std::int64_t> Weight;
};

// The settings of a service group (a virtual server); an absent one is not given.
struct GroupSettings {
  std::optional<std::int64_t> Allocation;
  std::optional<std::int64_t> Port;
  std::optional<std::int64_t> RoutingTypeId;
  std::optional<std::int64_t> RoutingMethodId;
};

class LoadBalancerManager {
 public:
  virtual ~LoadBalancerManager() = default;

  virtual Result<datatypes::Container_Product_Order_Receipt> AddLocalLoadBalancer(
      std::int64_t price_id, const std::string& datacenter) = 0;
  // Absent port, health check type and weight become 80, 21 and 1; absent enabled is enabled.
  virtual Status AddService(std::int64_t loadbal_id, std::int64_t group_id,
                            const ServiceSettings& settings) = 0;
  // Absent settings become allocation 100, port 80, routing type 2 and routing method 10.
  virtual Status AddServiceGroup(std::int64_t loadbal_id, const GroupSettings& settings) = 0;
  virtual Status CancelLoadBalancer(std::int64_t loadbal_id) = 0;
  virtual Status DeleteService(std::int64_t service_id) = 0;
  virtual Status DeleteServiceGroup(std::int64_t group_id) = 0;
  virtual Status EditService(std::int64_t loadbal_id, std::int64_t service_id,
                             const ServiceSettings& settings) = 0;
  virtual Status EditServiceGroup(std::int64_t loadbal_id, std::int64_t group_id,
                                  const GroupSettings& settings) = 0;
  virtual Result<std::vector<HealthCheckType>> GetHealthCheckTypes() = 0;
  virtual Result<std::vector<datatypes::Product_Item>> GetLBPackages() = 0;
  // An empty mask reads kDefaultLoadBalancerMask.
  virtual Result<LoadBalancer> GetLocalLoadBalancer(std::int64_t loadbal_id,
                                                    const std::string& mask) = 0;
  // An empty text or an order id of 0 filters nothing.
  virtual Result<std::vector<LoadBalancer>> GetLocalLoadBalancers(
      const std::string& datacenter, std::int64_t order_id, const std::string& ip_address) = 0;
  virtual Result<std::int64_t> GetLocation(const std::string& datacenter) = 0;
  virtual Result<std::vector<RoutingMethod>> GetRoutingMethods() = 0;
  virtual Result<std::vector<RoutingType>> GetRoutingTypes() = 0;
  // Kicks the connections of the first service group of the virtual server group_id.
  virtual Status ResetServiceGroup(std::int64_t loadbal_id, std::int64_t group_id) = 0;
  virtual Status ToggleServiceStatus(std::int64_t service_id) = 0;
};

class loadBalancerManager : public LoadBalancerManager {
 public:
  explicit loadBalancerManager(infra_api::session::Session& session);

  Result<datatypes::Container_Product_Order_Receipt> AddLocalLoadBalancer(
      std::int64_t price_id, const std::string& datacenter) override;
  Status AddService(std::int64_t loadbal_id, std::int64_t group_id,
                    const ServiceSettings& settings) override;
  Status AddServiceGroup(std::int64_t loadbal_id, const GroupSettings& settings) override;
  Status CancelLoadBalancer(std::int64_t loadbal_id) override;
  Status DeleteService(std::int64_t service_id) override;
  Status DeleteServiceGroup(std::int64_t group_id) override;
  Status EditService(std::int64_t loadbal_id, std::int64_t service_id,
                     const ServiceSettings& settings) override;
  Status EditServiceGroup(std::int64_t loadbal_id, std::int64_t group_id,
                          const GroupSettings& settings) override;
  Result<std::vector<HealthCheckType>> GetHealthCheckTypes() override;
  Result<std::vector<datatypes::Product_Item>> GetLBPackages() override;
  Result<LoadBalancer> GetLocalLoadBalancer(std::int64_t loadbal_id,
                                            const std::string& mask) override;
  Result<std::vector<LoadBalancer>> GetLocalLoadBalancers(const std::string& datacenter,
                                                          std::int64_t order_id,
                                                          const std::string& ip_address) override;
  Result<std::int64_t> GetLocation(const std::string& datacenter) override;
  Result<std::vector<RoutingMethod>> GetRoutingMethods() override;
  Result<std::vector<RoutingType>> GetRoutingTypes() override;
  Status ResetServiceGroup(std::int64_t loadbal_id, std::int64_t group_id) override;
  Status ToggleServiceStatus(std::int64_t service_id) override;

  infra_api::services::Account AccountService;
  infra_api::services::Product_Package ProductService;
  infra_api::services::Network_Application_Delivery_Controller_LoadBalancer_VirtualIpAddress
      LoadBalancerService;
  infra_api::services::Network_Application_Delivery_Controller_LoadBalancer_Service
      LoadBalancerServiceService;
  infra_api::services::Network_Application_Delivery_Controller_LoadBalancer_VirtualServer
      LoadBalancerVirtualServerService;
  infra_api::services::Network_Application_Delivery_Controller_LoadBalancer_Service_Group
      LoadBalancerServiceGroupService;
  infra_api::services::Network_Application_Delivery_Controller_LoadBalancer_Health_Check_Type
      HealthCheckTypeService;
  infra_api::services::Network_Application_Delivery_Controller_LoadBalancer_Routing_Method
      RoutingMethodService;
  infra_api::services::Network_Application_Delivery_Controller_LoadBalancer_Routing_Type
      RoutingTypeService;
  infra_api::services::Location LocationService;
  infra_api::services::Billing_Item BillingService;
  infra_api::services::Product_Order OrderService;
};

std::unique_ptr<LoadBalancerManager> NewLoadBalancerManager(infra_api::session::Session& session);

}  // namespace zt::infra_plugin::managers
