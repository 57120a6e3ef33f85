/*
 * Sends the calls on service instances to the resource controller and decodes what comes back.
 * Calls on one instance go through InstancePath, which checks the ID before a request is made,
 * while both instance listings share the query of ListPath and compare the name here.
 * ListInstances gathers the pages and then picks, whereas EachInstance picks while the pages are
 * read and keeps nothing. Failures come back as the reply's own error, except that GetInstance
 * gives a 404 its own error.
 */
#include "api/repositories/service_instance_repository.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "api/clients/api_client.h"
#include "api/clients/pagination.h"
#include "api/repositories/path_values.h"
#include "runtime/error_kinds/errors.h"
#include "toolkit/url.h"

namespace zt::api::repositories {
namespace {

using api::models::resource::ServiceBinding;
using api::models::resource::ServiceInstance;
using clients::DecodeInto;
using clients::Reply;

using InstanceListing = sdk::rest::Listing<ServiceInstance>;

constexpr std::string_view kInstances = "/v1/resource_instances";

class serviceInstanceRepository final : public ServiceInstanceRepository {
 public:
  explicit serviceInstanceRepository(clients::APIClient& client) : client_(&client) {}

  Result<ServiceInstance> CreateInstance(
      const api::models::resource::CreateServiceInstanceRequest& request) override {
    ServiceInstance created;
    Reply reply = client_->Post(kInstances, request, DecodeInto(created));
    if (reply.error) return Fail(*reply.error);
    return created;
  }

  Status DeleteInstance(std::string_view id, bool recursive) override {
    auto path = InstancePath(id);
    if (!path) return Fail(path.error());
    // InstancePath returns a path without a query, so the "?" can be added directly: ID "i1" gives
    // "/v1/resource_instances/i1?recursive=true". Without the flag no key is sent.
    if (recursive) *path += "?recursive=true";
    Reply reply = client_->Delete(*path);
    if (reply.error) return Fail(*reply.error);
    return {};
  }

  Result<std::vector<ServiceBinding>> GetBindings(std::string_view id) override {
    auto path = InstancePath(id);
    if (!path) return Fail(path.error());
    // Asking for a std::vector makes ListAll gather the bindings of all pages into one block.
    return ListAll<std::vector<ServiceBinding>>(*path + "/resource_bindings");
  }

  Result<ServiceInstance> GetInstance(std::string_view id) override {
    auto path = InstancePath(id);
    if (!path) return Fail(path.error());
    ServiceInstance instance;
    Reply reply = client_->Get(*path, DecodeInto(instance));
    // Tested before the general error, which would otherwise be returned for a missing instance as
    // well.
    if (reply.response.status_code == 404) {
      return Fail(runtime::error_kinds::NewModelNotFoundError("service instance", std::string(id)));
    }
    if (reply.error) return Fail(*reply.error);
    return instance;
  }

  Result<InstanceListing> ListInstances(
      const api::models::resource::ServiceInstanceQuery& query) override {
    auto instances = ListAll<InstanceListing>(ListPath(query));
    // A failure, or a listing without a name to match, goes back as it is, so the records are not
    // moved again.
    if (!instances || query.Name.empty()) return instances;
    std::vector<ServiceInstance> named;
    for (ServiceInstance& instance : *instances) {
      // Case counts here, unlike the name match for aliases: of "db" and "DB" the query "db" keeps
      // only the first. Each match is moved, since the full listing is discarded afterwards.
      if (instance.Name == query.Name) named.push_back(std::move(instance));
    }
    return InstanceListing(std::move(named));
  }

  Status EachInstance(const api::models::resource::ServiceInstanceQuery& query,
                      const std::function<void(const ServiceInstance&)>& take) override {
    auto handler = clients::NewRCPaginatedResources<ServiceInstance>();
    Reply reply = client_->StreamPaginated<ServiceInstance>(
        ListPath(query), *handler, [&query, &take](const ServiceInstance& instance) {
          if (query.Name.empty() || instance.Name == query.Name) take(instance);
          // The walk goes on whether or not the instance was taken; `take` returns nothing, so it
          // has no way to stop the listing early.
          return true;
        });
    if (reply.error) return Fail(*reply.error);
    return {};
  }

  Result<ServiceInstance> UpdateInstance(
      std::string_view id,
      const api::models::resource::UpdateServiceInstanceRequest& request) override {
    auto path = InstancePath(id);
    if (!path) return Fail(path.error());
    ServiceInstance updated;
    Reply reply = client_->Patch(*path, request, DecodeInto(updated));
    // A 404 gets no treatment of its own here; it comes back as the reply's error, as in
    // DeleteInstance.
    if (reply.error) return Fail(*reply.error);
    return updated;
  }

 private:
  // The three filter keys go out even when empty; the name never does.
  static std::string ListPath(const api::models::resource::ServiceInstanceQuery& query) {
    // With only ServiceId "s1" set, the query is
    // resource_group_id=&resource_id=s1&resource_plan_id=. The name is left to the callers, which
    // must compare it themselves.
    std::string path(kInstances);
    path += "?" + toolkit::EncodeQuery({{"resource_group_id", {query.ResourceGroupId}},
                                        {"resource_id", {query.ServiceId}},
                                        {"resource_plan_id", {query.ServicePlanID}}});
    return path;
  }

  static Result<std::string> InstancePath(std::string_view id) {
    auto segment = RequiredPathSegment("service instance ID", id);
    if (!segment) return Fail(segment.error());
    return std::string(kInstances) + "/" + *segment;
  }

  // Into a std::vector or a rest::Listing of the records.
  template <class List>
  Result<List> ListAll(const std::string& path) {
    using T = typename List::value_type;
    // The container type sets both the record type, through value_type, and how the records are
    // stored. They are returned only if the whole listing succeeds; an error on a later page drops
    // those already read.
    List items;
    auto handler = clients::NewRCPaginatedResources<T>();
    Reply reply = client_->ListPaginated<T>(path, *handler, &items);
    if (reply.error) return Fail(*reply.error);
    return items;
  }

  // Borrowed, not owned: the client must stay alive as long as the repository.
  clients::APIClient* client_;
};

}  // namespace

std::unique_ptr<ServiceInstanceRepository> NewServiceInstanceRepository(
    clients::APIClient& resource_controller_client) {
  return std::make_unique<serviceInstanceRepository>(resource_controller_client);
}

}  // namespace zt::api::repositories
