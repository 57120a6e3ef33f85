// The applications and service instances of the targeted space in one request (GET
// /v2/spaces/<space>/summary on the controller), each instance with the names of the
// applications bound to it.
#pragma once

#include <memory>
#include <vector>

#include "api/models/app_summary.h"
#include "toolkit/error.h"

namespace zt::sdk::configuration::core_config {
class Reader;
}

namespace zt::api::clients {
class APIClient;
}  // namespace zt::api::clients

namespace zt::api::repositories {

struct AppsAndServices {
  std::vector<api::models::ApplicationSummary> Apps;          // as read, in reply order
  std::vector<api::models::ServiceInstanceSummary> Services;  // in reply order
};

class AppServiceSummaryRepository {
 public:
  virtual ~AppServiceSummaryRepository() = default;
  // An instance's BoundApps name, in application order, every application whose
  // "service_names" holds the instance's exact name (once per entry), and only when the
  // instance counts at least one bound application. No targeted space sends nothing.
  virtual Result<AppsAndServices> AppsServicesSummaries() = 0;
};

// The targeted space is read from `config` on every call; both must outlive the repository.
std::unique_ptr<AppServiceSummaryRepository> NewAppServiceSummaryRepo(
    const sdk::configuration::core_config::Reader& config, clients::APIClient& cc_client);

}  // namespace zt::api::repositories
