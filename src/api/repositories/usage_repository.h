// The metering service: an account's monthly usage, one organisation's, and the monthly
// summaries of an account's organisations. The month is "YYYY-MM".
#pragma once

#include <memory>
#include <string_view>

#include "api/models/usage.h"
#include "toolkit/error.h"

namespace zt::api::clients {
class APIClient;
}  // namespace zt::api::clients

namespace zt::api::repositories {

class UsageRepository {
 public:
  virtual ~UsageRepository() = default;
  virtual Result<api::models::AccountUsage> AccountUsage(std::string_view account_id,
                                                         std::string_view month) = 0;
  // The reply's one organisation; none gives an empty record, several an error.
  virtual Result<api::models::OrgUsage> OrgUsage(std::string_view org_guid, std::string_view month,
                                                 std::string_view region) = 0;
  // From the account usage's "summary": every organisation in every region.
  virtual Result<api::models::OrgsUsageSummaries> OrgsUsageSummariesInAllRegions(
      std::string_view account_id, std::string_view month) = 0;
  // The same, keeping the organisations whose region equals `region` exactly.
  virtual Result<api::models::OrgsUsageSummaries> OrgsUsageSummariesInRegion(
      std::string_view account_id, std::string_view month, std::string_view region) = 0;
};

// The usage client must outlive the repository.
std::unique_ptr<UsageRepository> NewUsageRepository(clients::APIClient& usage_client);

}  // namespace zt::api::repositories
