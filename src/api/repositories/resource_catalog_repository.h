// The core's read-only view of the global catalog: entries by name (searched through their
// children) or ID, their plans, deployments and deployment aliases, the display names of
// services and plans, and the deployment alias of a service at a location.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/models/resource/catalog.h"
#include "toolkit/error.h"

namespace zt::api::clients {
class APIClient;
}  // namespace zt::api::clients

namespace zt::api::repositories {

class ResourceCatalogRepository {
 public:
  using Service = api::models::resource::Service;
  using ServicePlan = api::models::resource::ServicePlan;
  using ServiceDeployment = api::models::resource::ServiceDeployment;
  using ServiceDeploymentAlias = api::models::resource::ServiceDeploymentAlias;

  virtual ~ResourceCatalogRepository() = default;
  // Every entry named exactly `name`, children included, in depth-first pre-order over the
  // pages; none gives a ModelNotFoundError of "Service". `include` asks for whole entries.
  virtual Result<std::vector<Service>> FindByName(std::string_view name, bool include) = 0;
  // HTTP 404 gives a ModelNotFoundError of "Service" and the ID.
  virtual Result<Service> Get(std::string_view id, bool include) = 0;
  // The first alias at `location` of the first deployment whose target resource is
  // `target_resource`: no such deployment is a ModelNotFoundError, no such alias none.
  virtual Result<std::optional<ServiceDeploymentAlias>> GetDeploymentAlias(
      std::string_view service_id, std::string_view target_resource, std::string_view location) = 0;
  // The ID of the first top-level entry of that name; empty when there is none.
  virtual Result<std::string> GetServiceID(std::string_view name) = 0;
  // The name of a service entry; an entry of another kind is a ModelNotFoundError.
  virtual Result<std::string> GetServiceName(std::string_view id) = 0;
  // HTTP 404 gives a ModelNotFoundError of "Service Plan" and the ID.
  virtual Result<ServicePlan> GetServicePlan(std::string_view id) = 0;
  // The ID of the service's first plan of that name; empty when there is none.
  virtual Result<std::string> GetServicePlanID(const Service& service,
                                               std::string_view plan_name) = 0;
  // The name of a plan or flavor entry; an entry of another kind is a ModelNotFoundError.
  virtual Result<std::string> GetServicePlanName(std::string_view id) = 0;
  virtual Result<std::vector<ServiceDeploymentAlias>> ListDeploymentAliases(
      std::string_view deployment_id) = 0;
  virtual Result<std::vector<ServiceDeployment>> ListDeployments(std::string_view service_id) = 0;
  // Hands each plan to `step` until it answers false; later pages are then not asked for.
  virtual Status ListServicePlans(const std::function<bool(const ServicePlan&)>& step,
                                  const Service& service) = 0;
  // Hands each top-level entry to `step` until it answers false.
  virtual Status ListServices(const std::function<bool(const Service&)>& step) = 0;
};

// Over the catalog client, which must outlive it.
std::unique_ptr<ResourceCatalogRepository> NewResourceCatalogRepository(
    clients::APIClient& catalog_client);

}  // namespace zt::api::repositories
