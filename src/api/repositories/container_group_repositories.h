// The container service: container groups and the routes mapped to them.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "api/models/container_group.h"
#include "toolkit/error.h"

namespace zt::api::clients {
class APIClient;
}  // namespace zt::api::clients

namespace zt::api::repositories {

class ContainerGroupRepository {
 public:
  virtual ~ContainerGroupRepository() = default;
  virtual Result<std::vector<api::models::ContainerGroup>> ContainerGroups() = 0;
  // None, and no error, when the group does not exist.
  virtual Result<std::optional<api::models::ContainerGroupDetail>> InspectContainerGroup(
      std::string_view name_or_id) = 0;
  // A 404 is ModelNotFoundError "Container group".
  virtual Status UpdateContainerGroup(std::string_view name_or_id,
                                      const api::models::ContainerGroupOptions& options) = 0;
};

class ContainerGroupRouteRepository {
 public:
  virtual ~ContainerGroupRouteRepository() = default;
  // A 404 is ModelNotFoundError "Container group".
  virtual Status MapRoute(std::string_view group, std::string_view domain,
                          std::string_view host) = 0;
  virtual Status UnmapRoute(std::string_view group, std::string_view domain,
                            std::string_view host) = 0;
};

// The container client must outlive the repositories.
std::unique_ptr<ContainerGroupRepository> NewContainerGroupRepository(
    clients::APIClient& container_client);
std::unique_ptr<ContainerGroupRouteRepository> NewContainerGroupRouteRepository(
    clients::APIClient& container_client);

}  // namespace zt::api::repositories
