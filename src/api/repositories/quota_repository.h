// Organisation quota definitions by GUID or by name, through the multi-region proxy.
#pragma once

#include <memory>
#include <string_view>

#include "api/models/quota.h"
#include "toolkit/error.h"

namespace zt::sdk::configuration::core_config {
class ReadWriter;
}

namespace zt::api::clients {
class APIClient;
}  // namespace zt::api::clients

namespace zt::api::repositories {

class QuotaRepository {
 public:
  virtual ~QuotaRepository() = default;
  // HTTP 404: a ModelNotFoundError "Quota" with the GUID.
  virtual Result<api::models::QuotaFields> GetQuota(std::string_view guid,
                                                    std::string_view region) = 0;
  // The first quota of that name (no further page asked); a listing that delivered none: a
  // ModelNotFoundError "Quota" with the name; a failed listing: its own error.
  virtual Result<api::models::QuotaFields> GetQuotaByName(std::string_view name,
                                                          std::string_view region) = 0;
};

// Both must outlive the repository.
std::unique_ptr<QuotaRepository> NewQuotaRepository(
    sdk::configuration::core_config::ReadWriter& config, clients::APIClient& kvrp_client);

}  // namespace zt::api::repositories
