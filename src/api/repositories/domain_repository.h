// Shared domains, and the private domains of the targeted organisation, straight from the
// Cloud Foundry controller. Look-ups read the whole listing, then take its first domain.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "api/models/domain.h"
#include "toolkit/error.h"

namespace zt::sdk::configuration::core_config {
class Reader;
}

namespace zt::api::clients {
class APIClient;
}  // namespace zt::api::clients

namespace zt::api::repositories {

class DomainRepository {
 public:
  virtual ~DomainRepository() = default;
  virtual Result<std::vector<api::models::DomainFields>> ListSharedDomains() = 0;
  // None found is no error.
  virtual Result<std::optional<api::models::DomainFields>> PrivateDomainByNameOfCurrentOrg(
      std::string_view name) = 0;
  virtual Result<std::optional<api::models::DomainFields>> SharedDomainByName(
      std::string_view name) = 0;
};

// The targeted organisation is read from `config` on every call; both must outlive the
// repository.
std::unique_ptr<DomainRepository> NewDomainRepository(
    const sdk::configuration::core_config::Reader& config, clients::APIClient& cc_client);

}  // namespace zt::api::repositories
