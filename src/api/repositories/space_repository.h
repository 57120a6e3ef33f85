// The spaces of one Cloud Foundry organisation, through the multi-region proxy. A request
// names its region with the query key "region" (left out when the caller names none, except
// where an OrganizationID is given).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "api/models/organization.h"
#include "api/models/space.h"
#include "toolkit/error.h"

namespace zt::sdk::configuration::core_config {
class ReadWriter;
}

namespace zt::api::clients {
class APIClient;
}  // namespace zt::api::clients

namespace zt::api::repositories {

// Takes one space; false stops the listing.
using SpaceCallback = std::function<bool(const api::models::SpaceFields&)>;

class SpaceRepository {
 public:
  virtual ~SpaceRepository() = default;
  // The first space of that name (no further page asked); none found is no error.
  virtual Result<std::optional<api::models::SpaceFields>> FindByNameInOrg(
      std::string_view org_guid, std::string_view name, std::string_view region) = 0;
  // The same with the ID's region always sent (also when empty); none found is a
  // ModelNotFoundError "Space" with the name, a failed listing its own error.
  virtual Result<api::models::SpaceFields> FindSpaceInOrganization(
      const api::models::OrganizationID& org, std::string_view name) = 0;
  virtual Status ListSpacesInOrg(std::string_view org_guid, std::string_view region,
                                 const SpaceCallback& callback) = 0;
};

// Both must outlive the repository.
std::unique_ptr<SpaceRepository> NewSpaceRepository(
    sdk::configuration::core_config::ReadWriter& config, clients::APIClient& kvrp_client);

}  // namespace zt::api::repositories
