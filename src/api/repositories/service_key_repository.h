// The resource controller's keys (credentials issued for an instance or alias) and its
// bindings (an alias bound to an application). A 404 stays the controller's decoded error.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "api/models/resource/service_key.h"
#include "sdk/rest/listing.h"
#include "toolkit/error.h"

namespace zt::api::clients {
class APIClient;
}  // namespace zt::api::clients

namespace zt::api::repositories {

class ServiceKeyRepository {
 public:
  virtual ~ServiceKeyRepository() = default;
  virtual Result<api::models::resource::ServiceKey> CreateKey(
      const api::models::resource::CreateServiceKeyRequest& request) = 0;
  virtual Status DeleteKey(std::string_view id) = 0;
  virtual Result<api::models::resource::ServiceKey> GetKey(std::string_view id) = 0;
  // Every key the token may see, in page order, each page's where it was read; a non-empty
  // name keeps those of that name in any letter case (the name is never sent).
  virtual Result<sdk::rest::Listing<api::models::resource::ServiceKey>> GetKeys(
      std::string_view name) = 0;
};

class ServiceBindingRepository {
 public:
  using BindingStep = std::function<bool(const api::models::resource::ServiceBinding&)>;

  virtual ~ServiceBindingRepository() = default;
  virtual Result<api::models::resource::ServiceBinding> CreateBinding(
      const api::models::resource::CreateServiceBindingRequest& request) = 0;
  virtual Status DeleteBinding(std::string_view id) = 0;
  virtual Result<api::models::resource::ServiceBinding> GetBinding(std::string_view id) = 0;
  // Hands every binding to `step` in page order; false stops, later pages unrequested.
  virtual Status ListBindings(const BindingStep& step) = 0;
};

// Over the resource-controller client, which must outlive them.
std::unique_ptr<ServiceKeyRepository> NewServiceKeyRepository(
    clients::APIClient& resource_controller_client);
std::unique_ptr<ServiceBindingRepository> NewServiceBindingRepository(
    clients::APIClient& resource_controller_client);

}  // namespace zt::api::repositories
