// The one way the "sk hardware" commands reach the API for bare-metal servers. Each
// operation works on a copy of its service value, so the id, mask and filter of one call
// never stay in the manager. The price getters and GetCreateOptions are pure: they only
// search the package given.
//
//   auto manager = NewHardwareServerManager(session);
//   auto package = manager->GetPackage();
//   auto order = manager->GenerateCreateTemplate(*package, parameters);
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "infra_api/datatypes/records/Container_Product_Order.h"
#include "infra_api/datatypes/records/Container_Product_Order_Receipt.h"
#include "infra_api/datatypes/records/Hardware_Server.h"
#include "infra_api/datatypes/records/Location_Region.h"
#include "infra_api/datatypes/records/Product_Item.h"
#include "infra_api/datatypes/records/Product_Package.h"
#include "infra_plugin/managers/edit_results.h"
#include "toolkit/error.h"

namespace zt::infra_api::session {
class Session;
}

namespace zt::infra_plugin::managers {

using ProductItems = std::vector<infra_api::datatypes::Product_Item>;
// Option group ("locations", "sizes", "operating_systems", "port_speed", "extras") to
// the values it offers and their descriptions.
using CreateOptions = std::map<std::string, std::map<std::string, std::string>>;

// The masks of GetHardware and ListHardware when the caller passes none.
extern const std::string_view kDefaultHardwareMask;
extern const std::string_view kDefaultHardwareListMask;

class HardwareServerManager {
 public:
  virtual ~HardwareServerManager() = default;

  // The reason key picks the text (an unknown or empty one "No longer needed").
  virtual Status CancelHardware(std::int64_t id, const std::string& reason_key,
                                const std::string& comment, bool immediate) = 0;
  // Empty texts and speeds of 0 change nothing. Tags without a value stay as they are; an
  // empty text removes them all.
  virtual EditResults Edit(std::int64_t id, const std::string& user_data,
                           const std::string& hostname, const std::string& domain,
                           const std::string& note, const std::optional<std::string>& tags,
                           int public_speed, int private_speed) = 0;
  // The order parameters are one JSON object ("billing", "datacenter", "portSpeed", ...).
  virtual Result<infra_api::datatypes::Container_Product_Order> GenerateCreateTemplate(
      const infra_api::datatypes::Product_Package& package, const nlohmann::json& parameters) = 0;
  virtual Result<std::int64_t> GetBandwidthPriceId(
      const ProductItems& items, bool hourly, bool private_network_only,
      const infra_api::datatypes::Location_Region& location) = 0;
  virtual std::map<std::string, std::string> GetCancellationReasons() = 0;
  virtual CreateOptions GetCreateOptions(const infra_api::datatypes::Product_Package& package) = 0;
  virtual Result<std::int64_t> GetDefaultPriceId(
      const ProductItems& items, const std::string& category_code, bool hourly,
      const infra_api::datatypes::Location_Region& location) = 0;
  virtual Result<std::int64_t> GetExtraPriceId(
      const ProductItems& items, const std::string& key_name, bool hourly,
      const infra_api::datatypes::Location_Region& location) = 0;
  virtual Result<infra_api::datatypes::Hardware_Server> GetHardware(std::int64_t id,
                                                                    std::string_view mask) = 0;
  virtual Result<std::int64_t> GetOSPriceId(
      const ProductItems& items, const std::string& os_reference_code,
      const infra_api::datatypes::Location_Region& location) = 0;
  virtual Result<infra_api::datatypes::Product_Package> GetPackage() = 0;
  virtual Result<std::int64_t> GetPortSpeedPriceId(
      const ProductItems& items, int port_speed, bool private_network_only,
      const infra_api::datatypes::Location_Region& location) = 0;
  virtual Result<std::vector<infra_api::datatypes::Hardware_Server>> ListHardware(
      const std::vector<std::string>& tags, int cores, int memory, const std::string& hostname,
      const std::string& domain, const std::string& datacenter, int network_speed,
      const std::string& public_ip, const std::string& private_ip, const std::string& owner,
      int order_id, std::string_view mask) = 0;
  virtual Result<infra_api::datatypes::Container_Product_Order_Receipt> PlaceOrder(
      const infra_api::datatypes::Container_Product_Order& order) = 0;
  virtual Status PowerCycle(std::int64_t id) = 0;
  virtual Status PowerOff(std::int64_t id) = 0;
  virtual Status PowerOn(std::int64_t id) = 0;
  virtual Status Reboot(std::int64_t id, bool hard, bool soft) = 0;
  virtual Status Reload(std::int64_t id, const std::string& post_install_url,
                        const std::vector<std::int64_t>& ssh_key_ids, bool upgrade_bios,
                        bool upgrade_hard_drive_firmware) = 0;
  virtual Status Rescure(std::int64_t id) = 0;
  virtual Status UpdateFirmware(std::int64_t id, bool ipmi, bool raid_controller, bool bios,
                                bool hard_drive) = 0;
  virtual Result<infra_api::datatypes::Container_Product_Order> VerifyOrder(
      const infra_api::datatypes::Container_Product_Order& order) = 0;
};

std::unique_ptr<HardwareServerManager> NewHardwareServerManager(
    infra_api::session::Session& session);

}  // namespace zt::infra_plugin::managers
