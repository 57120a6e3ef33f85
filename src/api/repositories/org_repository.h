// The Cloud Foundry organisations the user can see, in one region or in all of them
// ("region" = "all"), through the multi-region proxy: find, inspect (with their spaces),
// list, create, rename, delete and move between regions.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "api/models/organization.h"
#include "api/models/region.h"
#include "toolkit/error.h"

namespace zt::sdk::configuration::core_config {
class ReadWriter;
}

namespace zt::api::clients {
class APIClient;
}  // namespace zt::api::clients

namespace zt::api::repositories {

// Takes one organisation; false stops the listing.
using OrgCallback = std::function<bool(const api::models::OrganizationFields&)>;

class OrgRepository {
 public:
  virtual ~OrgRepository() = default;
  virtual Status Create(std::string_view name) = 0;
  // "recursive" is always sent; "region" when not empty.
  virtual Status Delete(std::string_view org_guid, bool recursive, std::string_view region) = 0;
  // The first organisation of that name (no further page asked). A listing that delivered
  // none: a ModelNotFoundError "Organization" with the name; a failed listing: its own
  // error.
  virtual Result<api::models::OrganizationFields> FindByName(std::string_view name,
                                                             std::string_view region) = 0;
  // Every organisation of that name in every region; none is an empty list.
  virtual Result<std::vector<api::models::OrganizationFields>> FindByNameInAllRegions(
      std::string_view name) = 0;
  // "region" is always sent, also when empty; HTTP 404: a ModelNotFoundError "org" named
  // "<region>:<GUID>".
  virtual Result<api::models::OrganizationFields> GetOrg(const api::models::OrganizationID& id) = 0;
  virtual Result<std::vector<api::models::Region>> GetOrgRegions(std::string_view org_guid) = 0;
  // As FindByName, with the inline relations and the spaces listed in the organisation's
  // own region.
  virtual Result<api::models::Organization> InspectByName(std::string_view name,
                                                          std::string_view region) = 0;
  virtual Result<std::vector<api::models::Organization>> InspectByNameInAllRegions(
      std::string_view name) = 0;
  virtual Status List(std::string_view region, const OrgCallback& callback) = 0;
  virtual Status ListInAllRegions(const OrgCallback& callback) = 0;
  virtual Status RemoveFromRegion(std::string_view org_guid, std::string_view region) = 0;
  virtual Status Rename(std::string_view org_guid, std::string_view name,
                        std::string_view region) = 0;
  // A PUT without any body.
  virtual Status ReplicateToRegion(std::string_view org_guid, std::string_view region) = 0;
};

// Both must outlive the repository, which lists spaces through a space repository of its
// own over the same client.
std::unique_ptr<OrgRepository> NewOrgRepository(sdk::configuration::core_config::ReadWriter& config,
                                                clients::APIClient& kvrp_client);

}  // namespace zt::api::repositories
