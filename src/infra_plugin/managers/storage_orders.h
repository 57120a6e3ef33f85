// The catalogue side of storage orders: the one active storage package, data-center ids,
// the prices an order picks from the package, the duplicate checks and the order
// containers. Records are read, never changed; every call fetches anew.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "infra_api/datatypes/records/Container_Product_Order_Network_Storage_AsAService.h"
#include "infra_api/datatypes/records/Network_Storage.h"
#include "infra_api/datatypes/records/Product_Item_Category.h"
#include "infra_api/datatypes/records/Product_Item_Price.h"
#include "infra_api/datatypes/records/Product_Package.h"
#include "infra_api/services/location.h"
#include "infra_api/services/product.h"
#include "toolkit/error.h"

namespace zt::infra_plugin::managers {

namespace datatypes = infra_api::datatypes;

// The error of a reply that lacks a field an operation cannot do without.
Error MissingField(std::string_view field);

// Endurance tier (IOPS per GB) to its tier level; a tier not listed looks up 0.
const std::map<double, std::int64_t>& EnduranceTierLevels();
// A volume's storageTierLevel to its IOPS per GB; a name not listed looks up 0.
const std::map<std::string, double, std::less<>>& StorageTierIopsPerGb();
// Preset family prefix to its translated display name, translated when first asked.
const std::map<std::string, std::string, std::less<>>& PresetFamilyNames();

// The one ACTIVE package of the category.
Result<datatypes::Product_Package> GetPackage(const infra_api::services::Product_Package& service,
                                              std::string_view category_code);
// The id of the data center whose short name is exactly `name` (case counts).
Result<std::int64_t> GetLocationId(const infra_api::services::Location_Datacenter& service,
                                   std::string_view name);

bool HasCategory(const std::vector<datatypes::Product_Item_Category>& categories,
                 std::string_view category_code);
// The finders look at standard prices only (no location group), first match wins.
Result<datatypes::Product_Item_Price> FindPriceByCategory(const datatypes::Product_Package& package,
                                                          std::string_view category_code);
Result<datatypes::Product_Item_Price> FindSaasEnduranceSpacePrice(
    const datatypes::Product_Package& package, std::int64_t size, double tier);
Result<datatypes::Product_Item_Price> FineSaasEnduranceTierPrice(
    const datatypes::Product_Package& package, double tier);
Result<datatypes::Product_Item_Price> FindSaasPerformanceSpacePrice(
    const datatypes::Product_Package& package, std::int64_t size);
Result<datatypes::Product_Item_Price> FindSaasPerformanceIopsPrice(
    const datatypes::Product_Package& package, std::int64_t size, std::int64_t iops);
Result<datatypes::Product_Item_Price> FindSaasSnapshotSpacePrice(
    const datatypes::Product_Package& package, std::int64_t snapshot_size, double tier,
    std::int64_t iops);
Result<datatypes::Product_Item_Price> FindSaasReplicationPrice(
    const datatypes::Product_Package& package, double tier, std::int64_t iops);
// The prices of a new volume: four, or five with snapshot space (last).
Result<std::vector<datatypes::Product_Item_Price>> FindVolumePrices(
    const datatypes::Product_Package& package, std::string_view volume_type,
    std::string_view storage_type, std::int64_t size, double tier, std::int64_t iops,
    std::int64_t snapshot_size);
Result<double> FindEnduranceTierIOPSPerGB(const datatypes::Network_Storage& volume);

// The part of the volume's storage type key name before the first "_".
Result<std::string> StorageTypeWord(const datatypes::Network_Storage& volume);
// For the word ENDURANCE: the tier (the volume's own when 0) and no IOPS; for PERFORMANCE:
// the IOPS (the volume's own when 0) and no tier; any other word is refused.
Status ResolveTierOrIops(const datatypes::Network_Storage& volume, std::string_view word,
                         double& tier, std::int64_t& iops);

// The id of the volume's schedule whose type key name is exactly `key_name`.
Result<std::int64_t> FindSnapshotScheduleId(const datatypes::Network_Storage& volume,
                                            std::string_view key_name);
Result<std::int64_t> ValidateDuplicateSize(const datatypes::Network_Storage& origin,
                                           std::int64_t size, std::string_view volume_type);
// Compared in single precision, as the platform does.
Result<std::int64_t> ValidateDuplicatePerformanceIops(const datatypes::Network_Storage& origin,
                                                      std::int64_t iops, std::int64_t size);
Result<double> ValidateDuplicateEnduranceTier(const datatypes::Network_Storage& origin,
                                              double tier);
Result<datatypes::Container_Product_Order_Network_Storage_AsAService>
PrepareSaaSReplicantOrderObject(const datatypes::Product_Package& package,
                                std::string_view schedule_kind, std::int64_t location_id,
                                double tier, std::int64_t iops,
                                const datatypes::Network_Storage& origin,
                                std::string_view volume_type);
Result<datatypes::Container_Product_Order_Network_Storage_AsAService> PrepareDuplicateOrderObject(
    const datatypes::Product_Package& package, const datatypes::Network_Storage& origin,
    std::int64_t iops, double tier, std::int64_t size, std::int64_t snapshot_size,
    std::string_view volume_type);

}  // namespace zt::infra_plugin::managers
