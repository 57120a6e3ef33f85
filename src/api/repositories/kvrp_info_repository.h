// The multi-region proxy's information record: the region the endpoint serves, its console
// and identity endpoints.
#pragma once

#include <memory>

#include "api/models/kvrp_info.h"
#include "toolkit/error.h"

namespace zt::api {

namespace clients {
class APIClient;
}

class KVRPInfoRepository {
 public:
  virtual ~KVRPInfoRepository() = default;
  // GET /v2/info on the proxy.
  virtual Result<models::KVRPInfo> GetKVRPInfo() = 0;
};

std::unique_ptr<KVRPInfoRepository> NewKVRPInfoRepository(clients::APIClient& kvrp_client);

}  // namespace zt::api
