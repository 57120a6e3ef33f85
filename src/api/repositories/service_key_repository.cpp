/*
 * Serves service keys and service bindings, two collections that differ in path and record type
 * but are handled alike. Reading or deleting one record goes through the shared GetItem and
 * DeleteItem, which take the collection path and the wording for the ID, so both repositories
 * behave the same there. Listings differ: keys are returned as a list, if need be picked by name,
 * while bindings are handed one by one to the caller's step.
 */
#include "api/repositories/service_key_repository.h"

#include <string>
#include <utility>

#include "api/repositories/repository_kit.h"
#include "sdk/configuration/core_config/text_fold.h"

namespace zt::api::repositories {
namespace {

using api::models::resource::ServiceBinding;
using api::models::resource::ServiceKey;
using clients::DecodeInto;
using clients::Reply;

constexpr std::string_view kKeys = "/v1/resource_keys";
constexpr std::string_view kBindings = "/v1/resource_bindings";

// `what` names the kind of ID for RequiredPathSegment, whose error is passed on unchanged, so the
// callers stop before any request is sent.
Result<std::string> ItemPath(std::string_view collection, std::string_view what,
                             std::string_view id) {
  auto segment = RequiredPathSegment(what, id);
  if (!segment) return Fail(segment.error());
  return std::string(collection) + "/" + *segment;
}

// The controller wants the ID once more as the "id" query key.
Status DeleteItem(const clients::APIClient& client, std::string_view collection,
                  std::string_view what, std::string_view id) {
  auto path = ItemPath(collection, what, id);
  if (!path) return Fail(path.error());
  // The path holds the checked segment and the query the ID as it was given: key "k1" is deleted
  // at "/v1/resource_keys/k1?id=k1".
  return kit::StatusOf(client.Delete(PathWithQuery(*path, {{"id", {std::string(id)}}})));
}

template <class T>
Result<T> GetItem(const clients::APIClient& client, std::string_view collection,
                  std::string_view what, std::string_view id) {
  auto path = ItemPath(collection, what, id);
  if (!path) return Fail(path.error());
  // T must be default-constructible and known to DecodeInto. The item is returned only when the
  // reply has no error, so a half-filled record does not get out.
  T item;
  Reply reply = client.Get(*path, DecodeInto(item));
  if (reply.error) return Fail(*reply.error);
  return item;
}

class serviceKeyRepository final : public ServiceKeyRepository {
 public:
  explicit serviceKeyRepository(clients::APIClient& client) : client_(&client) {}

  Result<ServiceKey> CreateKey(
      const api::models::resource::CreateServiceKeyRequest& request) override {
    ServiceKey created;
    Reply reply = client_->Post(kKeys, request, DecodeInto(created));
    if (reply.error) return Fail(*reply.error);
    return created;
  }

  Status DeleteKey(std::string_view id) override {
    return DeleteItem(*client_, kKeys, "service key ID", id);
  }

  Result<ServiceKey> GetKey(std::string_view id) override {
    return GetItem<ServiceKey>(*client_, kKeys, "service key ID", id);
  }

  Result<sdk::rest::Listing<ServiceKey>> GetKeys(std::string_view name) override {
    // Without a name all records are wanted, so they stay in their pages; with a name only the
    // matches are worth keeping.
    if (name.empty()) {
      // Each page's records stay where they were read: moved into one list, they would be
      // held twice while it grows, its old room and its new one beside the page.
      sdk::rest::Listing<ServiceKey> all;
      clients::GenericPaginatedResourcesHandler<ServiceKey> handler;
      Reply reply = client_->ListPaginated<ServiceKey>(std::string(kKeys), handler, &all);
      if (reply.error) return Fail(*reply.error);
      return all;
    }
    std::vector<ServiceKey> keys;
    Reply reply =
        kit::ListResources<ServiceKey>(*client_, std::string(kKeys), [&](ServiceKey& key) {
          // Keys are compared as they are read, so those of other names need not be gathered
          // first. "MyKey" matches "mykey".
          if (sdk::configuration::core_config::EqualFoldText(key.Name, name)) {
            // The walk lends the key as non-const, so a match can be moved out instead of copied.
            keys.push_back(std::move(key));
          }
          // Going on after a match is needed because several keys may share a name; all of them
          // are returned.
          return true;
        });
    if (reply.error) return Fail(*reply.error);
    // Wraps the matches in the type of the unfiltered branch, so callers handle both results
    // alike.
    return sdk::rest::Listing<ServiceKey>(std::move(keys));
  }

 private:
  clients::APIClient* client_;
};

class serviceBindingRepository final : public ServiceBindingRepository {
 public:
  explicit serviceBindingRepository(clients::APIClient& client) : client_(&client) {}

  Result<ServiceBinding> CreateBinding(
      const api::models::resource::CreateServiceBindingRequest& request) override {
    ServiceBinding created;
    Reply reply = client_->Post(kBindings, request, DecodeInto(created));
    if (reply.error) return Fail(*reply.error);
    return created;
  }

  Status DeleteBinding(std::string_view id) override {
    return DeleteItem(*client_, kBindings, "service binding ID", id);
  }

  Result<ServiceBinding> GetBinding(std::string_view id) override {
    return GetItem<ServiceBinding>(*client_, kBindings, "service binding ID", id);
  }

  Status ListBindings(const BindingStep& step) override {
    // The step's answer is passed straight to the walk, so the caller decides when to stop. The
    // step sees the binding as const and must copy what it wants to keep.
    return kit::StatusOf(kit::ListResources<ServiceBinding>(
        *client_, std::string(kBindings),
        [&step](ServiceBinding& binding) { return step(binding); }));
  }

 private:
  clients::APIClient* client_;
};

}  // namespace

std::unique_ptr<ServiceKeyRepository> NewServiceKeyRepository(
    clients::APIClient& resource_controller_client) {
  return std::make_unique<serviceKeyRepository>(resource_controller_client);
}

std::unique_ptr<ServiceBindingRepository> NewServiceBindingRepository(
    clients::APIClient& resource_controller_client) {
  return std::make_unique<serviceBindingRepository>(resource_controller_client);
}

}  // namespace zt::api::repositories
