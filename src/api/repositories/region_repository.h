// The platform's regions: as the multi-region proxy of the configured endpoint knows them,
// or as the public region list publishes them before any endpoint is chosen; and one region
// found by ID or name (letter case ignored, the first in reply order).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/models/region.h"
#include "toolkit/error.h"

namespace zt::sdk::rest {
class Client;
}
namespace zt::sdk::configuration::core_config {
class Reader;
}

namespace zt::api::clients {
class APIClient;
}  // namespace zt::api::clients

namespace zt::api::repositories {

// The public region list's base URL; it needs no token.
inline constexpr std::string_view kPublicRegionsEndpoint = "https://regions.cloud.zantrel.com";

class RegionRepository {
 public:
  virtual ~RegionRepository() = default;
  // Nothing found is no error: an empty optional.
  virtual Result<std::optional<api::models::Region>> FindRegionById(std::string_view id) = 0;
  virtual Result<std::optional<api::models::Region>> FindRegionByName(std::string_view name) = 0;
  virtual Result<std::vector<api::models::Region>> PublicRegions() = 0;
  virtual Result<std::vector<api::models::Region>> Regions() = 0;
};

// Over the proxy client (which must outlive it); the public list goes to
// `public_regions_endpoint` through a client of its own, without token or refresh.
std::unique_ptr<RegionRepository> NewRegionRepository(
    const sdk::configuration::core_config::Reader& config, clients::APIClient& kvrp_client,
    std::string public_regions_endpoint = std::string(kPublicRegionsEndpoint));

}  // namespace zt::api::repositories
