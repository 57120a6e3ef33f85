// The multi-region proxy's information record: the region the endpoint serves, its console
// and identity endpoints.
#pragma once

#include <memory>

#include "api/models/kvrp_info.h"
#include "toolkit/error.h"

namespace zt::api::clients {
class APIClient;
}  // namespace zt::api::clients

namespace zt::api::repositories {

class KVRPInfoRepository {
 public:
  virtual ~KVRPInfoRepository() = default;
  // GET /v2/info on the proxy.
  virtual Result<api::models::KVRPInfo> GetKVRPInfo() = 0;
};

std::unique_ptr<KVRPInfoRepository> NewKVRPInfoRepository(clients::APIClient& kvrp_client);

}  // namespace zt::api::repositories
