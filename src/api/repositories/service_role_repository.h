// The roles that an access policy may grant: those of one service (its own, then the
// platform roles that extend it, duplicates kept) and the system-defined ones. A malformed
// role CRN fails the whole reply.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "api/models/iam.h"
#include "toolkit/error.h"

namespace zt::api::clients {
class APIClient;
}  // namespace zt::api::clients

namespace zt::api::repositories {

class ServiceRoleRepository {
 public:
  virtual ~ServiceRoleRepository() = default;
  virtual Result<std::vector<api::models::PolicyRole>> ListServiceRoles(
      std::string_view service) = 0;
  virtual Result<std::vector<api::models::PolicyRole>> ListSystemDefinedRoles() = 0;
};

// The identity client must outlive the repository.
std::unique_ptr<ServiceRoleRepository> NewServiceRoleRepository(clients::APIClient& iam);

}  // namespace zt::api::repositories
