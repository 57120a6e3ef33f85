/*
 * Creates, reads, updates and deletes API keys and service IDs through an HTTP client, with path,
 * paging and update helpers that both repositories share. Calls for an existing record check and
 * build its path first, then send, then turn the decoded resource into a model. Listings put the
 * binding in the query and walk the pages. Names are compared here, after the records are read, so
 * a look-up by name costs a full listing. Where an empty listing counts as success, that reply is
 * told apart from other errors.
 */
#include "api/repositories/api_key_repository.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "api/repositories/repository_kit.h"
#include "api/resources/identity.h"
#include "toolkit/json_record.h"
#include "toolkit/url.h"

namespace zt::api::repositories {
namespace {

using clients::APIClient;
using clients::Reply;

using resources::APIKeyResource;
using resources::ServiceIDResource;

// The value is escaped because a CRN holds characters such as ':' and '/', and a raw '&' or '#'
// would cut the query value short. "/apikeys" with "self" gives "/apikeys?boundTo=self".
std::string BoundToPath(std::string_view collection, std::string_view bound_to) {
  return std::string(collection) + "?boundTo=" + toolkit::QueryEscape(bound_to);
}

// Joins collection and record: "/apikeys" and "abc" give "/apikeys/abc". A uuid that
// RequiredPathSegment refuses comes back as its error, which lets the callers return before
// anything is sent.
Result<std::string> RecordPath(std::string_view collection, std::string_view what,
                               std::string_view uuid) {
  auto segment = RequiredPathSegment(what, uuid);
  if (!segment) return Fail(segment.error());
  return std::string(collection) + "/" + *segment;
}

// Hands `collect` each item as a mutable reference, so it may move the record out instead of
// copying it. The inner callback returns true for each item: a collector has no way to end the
// walk early.
template <class Resource>
Reply ListPages(const APIClient& client, const std::string& path,
                const std::function<void(Resource&)>& collect) {
  clients::IAMPaginatedResourcesHandler<Resource> handler;
  return client.GetPaginated<Resource>(path, handler, [&collect](Resource& item) {
    collect(item);
    return true;
  });
}

// The same for a listing that keeps none of them (it makes its rows of each).
template <class Resource>
Reply StreamPages(const APIClient& client, const std::string& path,
                  const std::function<void(const Resource&)>& take) {
  clients::IAMPaginatedResourcesHandler<Resource> handler;
  // Items are const here, so `take` cannot move from them and has to copy whatever it wants to
  // hold on to.
  return client.StreamPaginated<Resource>(path, handler, [&take](const Resource& item) {
    take(item);
    return true;
  });
}

// The API keys of every page that `keep` takes, each page's in room made for them, into
// which each record as read is moved once.
Reply ListKeys(const APIClient& client, const std::string& path,
               const std::function<bool(const api::models::APIKey&)>& keep,
               rest::Listing<api::models::APIKey>* all) {
  clients::IAMPaginatedResourcesHandler<APIKeyResource> handler;
  return client.WalkPages<APIKeyResource>(
      path, handler, [&keep, all](std::vector<APIKeyResource>& items) {
        // `keep` runs twice on each key, once to count and once to pick, so it must give the same
        // answer both times and have no side effects. With 50 keys on a page and 2 matches, room
        // for 2 is reserved and push_back never reallocates.
        std::vector<api::models::APIKey> page;
        page.reserve(static_cast<std::size_t>(
            std::count_if(items.begin(), items.end(),
                          [&keep](const APIKeyResource& item) { return keep(item.fields); })));
        for (APIKeyResource& item : items) {
          if (keep(item.fields)) page.push_back(std::move(item.fields));
        }
        all->Add(std::move(page));
        return true;
      });
}

// PUT with If-Match through the client's own sending, so the token, the retry on 401 and
// the error decoding apply.
template <class Record, class Resource>
Reply SendUpdate(const APIClient& client, const std::string& path, std::string_view version,
                 const Record& record, Resource& updated) {
  // A record that cannot be encoded is reported as a Reply with an empty response and the error,
  // so callers need one error path for this and for a failed request. Nothing has been sent at
  // that point.
  auto body = toolkit::EncodeJson(record);
  if (!body) return Reply{{}, body.error()};
  rest::Request request = kit::JoinedRequest(client, "PUT", path);
  // Makes the update conditional: by the HTTP rules a PUT with If-Match is applied only while the
  // record still has that version, so a change made in between is not overwritten.
  request.Set("If-Match", std::string(version));
  request.Body(std::move(*body));
  return client.SendRequest(request, clients::DecodeInto(updated));
}

class apiKeyRepository final : public APIKeyRepository {
 public:
  explicit apiKeyRepository(APIClient& client) : client_(&client) {}

  Result<api::models::APIKey> Create(const api::models::APIKey& key) override {
    APIKeyResource created;
    auto reply = client_->Post("/apikeys", key, clients::DecodeInto(created));
    if (reply.error) return Fail(*reply.error);
    // The resource is consumed by the conversion, so nothing may read `created` after this.
    return std::move(created).ToModel();
  }

  Status Delete(std::string_view uuid) override {
    auto path = RecordPath("/apikeys", "API key UUID", uuid);
    if (!path) return Fail(path.error());
    return kit::StatusOf(client_->Delete(*path));
  }

  // The name comes first and the binding second, the reverse of the service ID look-up. Both are
  // string views, so swapped arguments still compile.
  Result<std::vector<api::models::APIKey>> FindByName(std::string_view name,
                                                      std::string_view bound_to) override {
    // The lambda holds only a view of `name`, which is enough because the filter is used up before
    // Collect returns.
    auto found =
        Collect(bound_to, [name](const api::models::APIKey& key) { return key.Name == name; });
    if (!found) return Fail(found.error());
    return std::move(*found).Flatten();
  }

  Result<api::models::APIKey> Get(std::string_view uuid) override {
    auto path = RecordPath("/apikeys", "API key UUID", uuid);
    if (!path) return Fail(path.error());
    APIKeyResource key;
    auto reply = client_->Get(*path, clients::DecodeInto(key));
    if (reply.error) return Fail(*reply.error);
    return std::move(key).ToModel();
  }

  Result<rest::Listing<api::models::APIKey>> List(std::string_view bound_to) override {
    return Collect(bound_to, [](const api::models::APIKey&) { return true; });
  }

  Status EachKey(std::string_view bound_to,
                 const std::function<void(const api::models::APIKey&)>& take) override {
    auto reply =
        StreamPages<APIKeyResource>(*client_, BoundToPath("/apikeys", bound_to),
                                    [&take](const APIKeyResource& item) { take(item.fields); });
    // An empty-listing reply can carry an error too, hence the second test; without it, having no
    // keys would be reported as a failure.
    if (reply.error && !clients::IsEmptyListReply(reply)) return Fail(*reply.error);
    return {};
  }

  // `uuid` and `version` are neighbouring string views, so mixing them up compiles. The service ID
  // update takes its version last instead.
  Result<api::models::APIKey> Update(std::string_view uuid, std::string_view version,
                                     const api::models::APIKey& key) override {
    auto path = RecordPath("/apikeys", "API key UUID", uuid);
    if (!path) return Fail(path.error());
    APIKeyResource updated;
    auto reply = SendUpdate(*client_, *path, version, key, updated);
    if (reply.error) return Fail(*reply.error);
    return std::move(updated).ToModel();
  }

 private:
  // Serves List, whose filter takes everything, and FindByName. The empty-listing test has to
  // precede the error test, or a first-page 404 would become a failure. An error on a later page
  // drops the keys already gathered, so a partial list is never returned.
  Result<rest::Listing<api::models::APIKey>> Collect(
      std::string_view bound_to, const std::function<bool(const api::models::APIKey&)>& keep) {
    rest::Listing<api::models::APIKey> keys;
    auto reply = ListKeys(*client_, BoundToPath("/apikeys", bound_to), keep, &keys);
    if (clients::IsEmptyListReply(reply)) return rest::Listing<api::models::APIKey>{};
    if (reply.error) return Fail(*reply.error);
    return keys;
  }

  APIClient* client_;
};

// Works like the key repository, but its listings gather the models in a single vector, converting
// each resource with ToModel as it is read, instead of keeping a buffer for each page.
class serviceIDRepository final : public ServiceIDRepository {
 public:
  explicit serviceIDRepository(APIClient& client) : client_(&client) {}

  Result<api::models::ServiceID> Create(const api::models::ServiceID& id) override {
    ServiceIDResource created;
    auto reply = client_->Post("/serviceids", id, clients::DecodeInto(created));
    if (reply.error) return Fail(*reply.error);
    return std::move(created).ToModel();
  }

  Status Delete(std::string_view uuid) override {
    auto path = RecordPath("/serviceids", "service ID UUID", uuid);
    if (!path) return Fail(path.error());
    return kit::StatusOf(client_->Delete(*path));
  }

  Result<std::vector<api::models::ServiceID>> FindByName(std::string_view bound_to,
                                                         std::string_view name) override {
    std::vector<api::models::ServiceID> ids;
    auto reply = ListPages<ServiceIDResource>(*client_, BoundToPath("/serviceids", bound_to),
                                              [&](ServiceIDResource& item) {
                                                // The comparison has to come before the conversion,
                                                // which takes the item as an rvalue and may leave
                                                // its fields empty.
                                                if (item.fields.Name == name) {
                                                  ids.push_back(std::move(item).ToModel());
                                                }
                                              });
    if (clients::IsEmptyListReply(reply)) return std::vector<api::models::ServiceID>{};
    if (reply.error) return Fail(*reply.error);
    return ids;
  }

  Result<api::models::ServiceID> Get(std::string_view uuid) override {
    auto path = RecordPath("/serviceids", "service ID UUID", uuid);
    if (!path) return Fail(path.error());
    ServiceIDResource id;
    auto reply = client_->Get(*path, clients::DecodeInto(id));
    if (reply.error) return Fail(*reply.error);
    return std::move(id).ToModel();
  }

  Result<std::vector<api::models::ServiceID>> List(std::string_view bound_to) override {
    std::vector<api::models::ServiceID> ids;
    auto reply = ListPages<ServiceIDResource>(
        *client_, BoundToPath("/serviceids", bound_to),
        [&](ServiceIDResource& item) { ids.push_back(std::move(item).ToModel()); });
    // The empty-listing test of FindByName is absent, which is what makes a first-page 404 an
    // error here.
    if (reply.error) return Fail(*reply.error);
    return ids;
  }

  Result<api::models::ServiceID> Update(std::string_view uuid, const api::models::ServiceID& id,
                                        std::string_view version) override {
    auto path = RecordPath("/serviceids", "service ID UUID", uuid);
    if (!path) return Fail(path.error());
    ServiceIDResource updated;
    auto reply = SendUpdate(*client_, *path, version, id, updated);
    if (reply.error) return Fail(*reply.error);
    return std::move(updated).ToModel();
  }

 private:
  APIClient* client_;
};

}  // namespace

// The client is only borrowed, so one client can serve this repository and the service ID one
// together.
std::unique_ptr<APIKeyRepository> NewAPIKeyRepository(clients::APIClient& iam) {
  return std::make_unique<apiKeyRepository>(iam);
}

std::unique_ptr<ServiceIDRepository> NewServiceIDRepository(clients::APIClient& iam) {
  return std::make_unique<serviceIDRepository>(iam);
}

}  // namespace zt::api::repositories
