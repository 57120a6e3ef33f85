// The resource controller's aliases: list them by account, instance, name or space, read,
// create, update and delete one. Space and name matches are made here, never sent.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "api/models/resource/service_alias.h"
#include "toolkit/error.h"

namespace zt::sdk::configuration::core_config {
class Reader;
}

namespace zt::api::clients {
class APIClient;
}  // namespace zt::api::clients

namespace zt::api::repositories {

class ServiceAliasRepository {
 public:
  using AliasStep = std::function<bool(const api::models::resource::ServiceAlias&)>;

  virtual ~ServiceAliasRepository() = default;
  // HTTP 404 gives a ModelNotFoundError of "Service alias" and the ID.
  virtual Result<api::models::resource::ServiceAlias> Alias(std::string_view id) = 0;
  // The targeted account's first alias in the space (exact GUID) of the name (any letter
  // case); none gives a ModelNotFoundError of "Service alias" and the name.
  virtual Result<api::models::resource::ServiceAlias> AliasByNameInSpace(
      std::string_view space_guid, std::string_view name) = 0;
  virtual Result<std::vector<api::models::resource::ServiceAlias>> Aliases(
      const std::optional<api::models::resource::ServiceAliasQueryFilter>& filter) = 0;
  // The targeted account's aliases in the space, in page order.
  virtual Result<std::vector<api::models::resource::ServiceAlias>> AliasesInSpace(
      std::string_view space_guid) = 0;
  // Hands every matching alias to `step` in page order; false stops the walk at once,
  // later pages unrequested.
  virtual Status AliasesWithCallback(
      const std::optional<api::models::resource::ServiceAliasQueryFilter>& filter,
      const AliasStep& step) = 0;
  virtual Result<api::models::resource::ServiceAlias> CreateAlias(
      const api::models::resource::CreateServiceAliasParams& params) = 0;
  // HTTP 404 gives a ModelNotFoundError of "Service alias" and the ID.
  virtual Status DeleteAlias(std::string_view id) = 0;
  virtual Result<std::vector<api::models::resource::ServiceAlias>> InstanceAliasByName(
      std::string_view instance_id, std::string_view name) = 0;
  virtual Result<std::vector<api::models::resource::ServiceAlias>> InstanceAliases(
      std::string_view instance_id) = 0;
  // HTTP 404 gives a ModelNotFoundError of "Service alias" and the ID.
  virtual Result<api::models::resource::ServiceAlias> UpdateAlias(
      std::string_view id, const api::models::resource::UpdateServiceAliasParams& params) = 0;
};

// Both must outlive the repository; the account is read from `config` on every listing.
std::unique_ptr<ServiceAliasRepository> NewServiceAliasRepository(
    const sdk::configuration::core_config::Reader& config,
    clients::APIClient& resource_controller_client);

}  // namespace zt::api::repositories
