// The one way the "sk hardware" commands reach the API for bare-metal servers. Each
// operation works on a copy of its service value, so the id, mask and filter of one call
// never stay in the manager. The price getters are pure: they only search the items given.
//
//   auto manager = NewHardwareServerManager(session);
//   auto package = manager->GetPackage();
//   auto order = manager->GenerateCreateTemplate(*package, parameters);
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "infra_api/datatypes/records/Location_Region.h"
#include "infra_api/datatypes/records/Product_Item.h"
#include "infra_api/datatypes/records/Product_Package.h"
#include "toolkit/error.h"

namespace zt::infra_api::session {
class Session;
}

namespace zt::infra_plugin::managers {

using ProductItems = std::vector<infra_api::datatypes::Product_Item>;

class HardwareServerManager {
 public:
  virtual ~HardwareServerManager() = default;

  virtual Result<std::int64_t> GetBandwidthPriceId(
      const ProductItems& items, bool hourly, bool private_network_only,
      const infra_api::datatypes::Location_Region& location) = 0;
  virtual Result<std::int64_t> GetDefaultPriceId(
      const ProductItems& items, const std::string& category_code, bool hourly,
      const infra_api::datatypes::Location_Region& location) = 0;
  virtual Result<std::int64_t> GetExtraPriceId(
      const ProductItems& items, const std::string& key_name, bool hourly,
      const infra_api::datatypes::Location_Region& location) = 0;
  virtual Result<std::int64_t> GetOSPriceId(
      const ProductItems& items, const std::string& os_reference_code,
      const infra_api::datatypes::Location_Region& location) = 0;
  virtual Result<infra_api::datatypes::Product_Package> GetPackage() = 0;
  virtual Result<std::int64_t> GetPortSpeedPriceId(
      const ProductItems& items, int port_speed, bool private_network_only,
      const infra_api::datatypes::Location_Region& location) = 0;
};

std::unique_ptr<HardwareServerManager> NewHardwareServerManager(
    infra_api::session::Session& session);

}  // namespace zt::infra_plugin::managers
