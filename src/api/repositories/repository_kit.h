// Steps that the repositories of this directory share; included by their .cpp files only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "api/clients/api_client.h"
#include "api/clients/pagination.h"
#include "api/repositories/path_values.h"
#include "toolkit/error.h"

namespace zt::api::repositories {
namespace rest = sdk::rest;
}  // namespace zt::api::repositories

namespace zt::api::repositories::kit {

// The error of an exchange, or success.
inline Status StatusOf(const clients::Reply& reply) {
  if (reply.error) return Fail(*reply.error);
  return {};
}

// Walks the "resources"/"next_url" pages from `path`, each item read as a T and handed to
// `callback` until it returns false.
template <class T>
clients::Reply ListResources(const clients::APIClient& client, const std::string& path,
                             const std::function<bool(T&)>& callback) {
  clients::GenericPaginatedResourcesHandler<T> handler;
  return client.GetPaginated<T>(path, handler, callback);
}

// A request built here rather than by the client's verbs: the client's current base URL
// and the path joined as they are, the query added by the request builder.
inline rest::Request JoinedRequest(const clients::APIClient& client, std::string method,
                                   const std::string& path) {
  return rest::Request(std::move(method), client.BaseURL() + path);
}

// The token clients keep a shared pointer to their REST client; a repository's is borrowed
// from its owner, who keeps it alive.
inline std::shared_ptr<const rest::Client> BorrowedClient(const rest::Client& client) {
  return std::shared_ptr<const rest::Client>(std::shared_ptr<void>(), &client);
}

}  // namespace zt::api::repositories::kit
