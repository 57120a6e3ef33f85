/*
 * Reads and updates container groups and maps routes to them over an API client that the
 * repositories borrow. Each method that names a group first builds its path with GroupPath and
 * returns that error, with nothing sent, when the name is refused. Updates and route changes pass
 * their reply through GroupStatus, which gives a 404 its own error, while the inspection turns a
 * 404 into an empty result.
 */
#include "api/repositories/container_group_repositories.h"

#include <string>
#include <utility>

#include "api/repositories/repository_kit.h"
#include "runtime/error_kinds/errors.h"

namespace zt::api::repositories {
namespace {

using clients::APIClient;

// A 404 on a named group means the group is not there.
Status GroupStatus(const clients::Reply& reply, std::string_view group) {
  // Tested ahead of the general conversion, so that a missing group is reported by its name and
  // not by whatever error the reply carries.
  if (reply.response.status_code == 404) {
    return Fail(runtime::error_kinds::NewModelNotFoundError("Container group", std::string(group)));
  }
  return kit::StatusOf(reply);
}

// The group becomes a single path segment: "web" gives "/v2/containers/groups/web".
Result<std::string> GroupPath(std::string_view group) {
  auto segment = RequiredPathSegment("container group name", group);
  if (!segment) return Fail(segment.error());
  return "/v2/containers/groups/" + *segment;
}

class containerGroupRepo final : public ContainerGroupRepository {
 public:
  explicit containerGroupRepo(APIClient& client) : client_(&client) {}

  Result<std::vector<api::models::ContainerGroup>> ContainerGroups() override {
    std::vector<api::models::ContainerGroup> groups;
    auto reply = client_->Get("/v2/containers/groups", clients::DecodeInto(groups));
    if (reply.error) return Fail(*reply.error);
    return groups;
  }

  Result<std::optional<api::models::ContainerGroupDetail>> InspectContainerGroup(
      std::string_view name_or_id) override {
    auto path = GroupPath(name_or_id);
    if (!path) return Fail(path.error());
    api::models::ContainerGroupDetail detail;
    auto reply = client_->Get(*path, clients::DecodeInto(detail));
    // The status comes before reply.error because a 404 is an answer here; in the other order it
    // could come back as a failure.
    if (reply.response.status_code == 404)
      return std::optional<api::models::ContainerGroupDetail>();
    if (reply.error) return Fail(*reply.error);
    return std::optional<api::models::ContainerGroupDetail>(std::move(detail));
  }

  Status UpdateContainerGroup(std::string_view name_or_id,
                              const api::models::ContainerGroupOptions& options) override {
    auto path = GroupPath(name_or_id);
    if (!path) return Fail(path.error());
    return GroupStatus(client_->Patch(*path, options), name_or_id);
  }

 private:
  APIClient* client_;
};

class containerGroupRouteRepo final : public ContainerGroupRouteRepository {
 public:
  explicit containerGroupRouteRepo(APIClient& client) : client_(&client) {}

  Status MapRoute(std::string_view group, std::string_view domain, std::string_view host) override {
    return Send(group, "/maproute", domain, host);
  }

  Status UnmapRoute(std::string_view group, std::string_view domain,
                    std::string_view host) override {
    return Send(group, "/unmaproute", domain, host);
  }

 private:
  // The action brings its own slash and follows the group's path, so group "web" with "/maproute"
  // posts to "/v2/containers/groups/web/maproute".
  Status Send(std::string_view group, const char* action, std::string_view domain,
              std::string_view host) {
    auto path = GroupPath(group);
    if (!path) return Fail(path.error());
    // Filled by position, domain first and host second. Both are strings, so a swap would still
    // compile.
    api::models::RouteBoundParams body{std::string(domain), std::string(host)};
    return GroupStatus(client_->Post(*path + action, body), group);
  }

  APIClient* client_;
};

}  // namespace

std::unique_ptr<ContainerGroupRepository> NewContainerGroupRepository(
    clients::APIClient& container_client) {
  return std::make_unique<containerGroupRepo>(container_client);
}

std::unique_ptr<ContainerGroupRouteRepository> NewContainerGroupRouteRepository(
    clients::APIClient& container_client) {
  return std::make_unique<containerGroupRouteRepo>(container_client);
}

}  // namespace zt::api::repositories
