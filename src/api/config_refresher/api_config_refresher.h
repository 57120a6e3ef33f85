// Refreshing what the configuration knows about the API endpoint: the controller's
// endpoints and version limits, the console and identity endpoints and the region from the
// multi-region proxy, and the region's identity. Nothing is stored unless all three
// questions were answered.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "api/models/cc_info.h"
#include "api/models/kvrp_info.h"
#include "api/models/region.h"
#include "api/repositories/cc_info_repository.h"
#include "api/repositories/kvrp_info_repository.h"
#include "api/repositories/region_repository.h"
#include "toolkit/error.h"

namespace zt::sdk::configuration::core_config {
class ReadWriter;
}

namespace zt::api::config_refresher {

// What one refresh learnt.
struct APIConfig {
  api::models::CCInfo CCInfo;
  api::models::KVRPInfo KVRPInfo;
  api::models::Region Region;  // empty when the proxy names no region

  // Writes the twelve settings, each setter writing the file at once.
  void SaveToConfigurationFile(sdk::configuration::core_config::ReadWriter& config) const;
};

class Warning {
 public:
  virtual ~Warning() = default;
  virtual std::string Warn() const = 0;
};

struct RefreshResult {
  APIConfig config;
  // Set when the stored endpoint does not begin with "https://".
  std::shared_ptr<const Warning> warning;
};

class APIConfigRefresher {
 public:
  virtual ~APIConfigRefresher() = default;
  // On failure nothing has been stored and the error is the failed question's own.
  virtual Result<RefreshResult> Refresh() = 0;
};

// The refresher over three repositories and the configuration, all of which must outlive it.
class ConfigRefresher final : public APIConfigRefresher {
 public:
  ConfigRefresher(api::repositories::CCInfoRepository& cc_info_repo,
                  api::repositories::KVRPInfoRepository& kvrp_info_repo,
                  api::repositories::RegionRepository& region_repo,
                  sdk::configuration::core_config::ReadWriter& config)
      : ccInfoRepo(&cc_info_repo),
        kvrpInfoRepo(&kvrp_info_repo),
        regionRepo(&region_repo),
        config(&config) {}

  Result<RefreshResult> Refresh() override;

 private:
  // The region of that name; an empty name asks nothing and gives an empty region.
  Result<api::models::Region> region(std::string_view name);

  api::repositories::CCInfoRepository* ccInfoRepo;
  api::repositories::KVRPInfoRepository* kvrpInfoRepo;
  api::repositories::RegionRepository* regionRepo;
  sdk::configuration::core_config::ReadWriter* config;
};

std::unique_ptr<APIConfigRefresher> NewAPIConfigRefresher(
    api::repositories::CCInfoRepository& cc_info_repo,
    api::repositories::KVRPInfoRepository& kvrp_info_repo,
    api::repositories::RegionRepository& region_repo,
    sdk::configuration::core_config::ReadWriter& config);

// The API endpoint with the part between its scheme and its first dot replaced by
// "console"; an endpoint without a dot is returned unchanged, an empty one stays empty.
std::string DetermineConsoleEndpoint(std::string_view api_endpoint);

// "Insecure http API endpoint detected: secure https API endpoints are recommended"
class InsecureWarning final : public Warning {
 public:
  std::string Warn() const override;
};

}  // namespace zt::api::config_refresher
