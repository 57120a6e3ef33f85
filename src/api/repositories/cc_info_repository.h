// The Cloud Foundry controller's information record.
#pragma once

#include <memory>

#include "api/models/cc_info.h"
#include "toolkit/error.h"

namespace zt::api::clients {
class APIClient;
}  // namespace zt::api::clients

namespace zt::api::repositories {

class CCInfoRepository {
 public:
  virtual ~CCInfoRepository() = default;
  // GET /v2/info on the controller; a reply without a Doppler endpoint gets one made from
  // the logging endpoint (its first "loggregator" replaced by "doppler").
  virtual Result<api::models::CCInfo> GetCCInfo() = 0;
};

std::unique_ptr<CCInfoRepository> NewCCInfoRepository(clients::APIClient& cc_client);

}  // namespace zt::api::repositories
