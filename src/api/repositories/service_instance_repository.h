// The resource controller's service instances: list them with a filter, read, create,
// update and delete one, and list the bindings of one.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "api/models/resource/service_instance.h"
#include "sdk/rest/listing.h"
#include "toolkit/error.h"

namespace zt::api::clients {
class APIClient;
}  // namespace zt::api::clients

namespace zt::api::repositories {

class ServiceInstanceRepository {
 public:
  virtual ~ServiceInstanceRepository() = default;
  virtual Result<api::models::resource::ServiceInstance> CreateInstance(
      const api::models::resource::CreateServiceInstanceRequest& request) = 0;
  // `recursive` also deletes what belongs to the instance.
  virtual Status DeleteInstance(std::string_view id, bool recursive) = 0;
  // Every binding of the instance, in page order; none is no error.
  virtual Result<std::vector<api::models::resource::ServiceBinding>> GetBindings(
      std::string_view id) = 0;
  // HTTP 404 gives a ModelNotFoundError of "service instance" and the ID.
  virtual Result<api::models::resource::ServiceInstance> GetInstance(std::string_view id) = 0;
  // Every page is read, its records kept where they were read; a non-empty Name then keeps
  // the instances of exactly that name.
  virtual Result<sdk::rest::Listing<api::models::resource::ServiceInstance>> ListInstances(
      const api::models::resource::ServiceInstanceQuery& query) = 0;
  // The same, each instance handed to `take` as its page is read and none kept: for a
  // listing that is shown once it is whole. A failure may come after some were taken.
  virtual Status EachInstance(
      const api::models::resource::ServiceInstanceQuery& query,
      const std::function<void(const api::models::resource::ServiceInstance&)>& take) = 0;
  virtual Result<api::models::resource::ServiceInstance> UpdateInstance(
      std::string_view id, const api::models::resource::UpdateServiceInstanceRequest& request) = 0;
};

// Over the resource-controller client, which must outlive it.
std::unique_ptr<ServiceInstanceRepository> NewServiceInstanceRepository(
    clients::APIClient& resource_controller_client);

}  // namespace zt::api::repositories
