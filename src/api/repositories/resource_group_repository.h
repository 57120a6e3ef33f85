// Resource groups and quota definitions of the resource manager (identity token). Name
// look-ups list first, then keep the exact matches (case counts, nothing trimmed); none is
// an empty list, never an error of their own.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/models/resource_group.h"
#include "sdk/rest/listing.h"
#include "toolkit/error.h"

namespace zt::sdk::configuration::core_config {
class ReadWriter;
}
namespace zt::sdk::rest {
class Request;
}

namespace zt::api::clients {
class APIClient;
}  // namespace zt::api::clients

namespace zt::api::repositories {

// The filter of a resource-group listing.
struct ResourceGroupQuery {
  std::string AccountID;
  bool Default = false;
  std::string ResourceID;
  api::models::ResourceOrigin ResourceOrigin;

  // Adds "account_id", "resource_id" and "resource_origin" when not empty, and "default"
  // with "true" when Default is set ("false" is never sent).
  sdk::rest::Request& MakeRequest(sdk::rest::Request& request) const;
};

// The body of an update: the name and the quota when not empty, "default" when set.
struct ResourceGroupUpdateRequest {
  std::string Name;
  std::string QuotaID;
  std::optional<bool> Default;
};

void DescribeJson(toolkit::JsonFields& fields, ResourceGroupUpdateRequest& request);

class ResourceGroupRepository {
 public:
  virtual ~ResourceGroupRepository() = default;
  virtual Result<api::models::ResourceGroup> Create(const api::models::ResourceGroup& group) = 0;
  virtual Status Delete(std::string_view id) = 0;
  virtual Result<std::vector<api::models::ResourceGroup>> FindByName(
      const std::optional<ResourceGroupQuery>& query, std::string_view name) = 0;
  virtual Result<api::models::ResourceGroup> Get(std::string_view id) = 0;
  // Every group of every page, in reply order, each page's where it was read.
  virtual Result<sdk::rest::Listing<api::models::ResourceGroup>> List(
      const std::optional<ResourceGroupQuery>& query) = 0;
  virtual Result<api::models::ResourceGroup> Update(std::string_view id,
                                                    const ResourceGroupUpdateRequest& request) = 0;
};

class QuotaDefinitionRepository {
 public:
  virtual ~QuotaDefinitionRepository() = default;
  virtual Result<std::vector<api::models::QuotaDefinition>> FindByName(std::string_view name) = 0;
  virtual Result<api::models::QuotaDefinition> Get(std::string_view id) = 0;
  // One request, no paging.
  virtual Result<std::vector<api::models::QuotaDefinition>> List() = 0;
};

// Both must outlive the repositories.
std::unique_ptr<ResourceGroupRepository> NewResourceGroupRepository(
    sdk::configuration::core_config::ReadWriter& config, clients::APIClient& resource_manager);
std::unique_ptr<QuotaDefinitionRepository> NewQuotaDefinitionRepository(
    sdk::configuration::core_config::ReadWriter& config, clients::APIClient& resource_manager);

}  // namespace zt::api::repositories
