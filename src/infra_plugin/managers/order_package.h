// Look-ups inside an ordering package, shared by the bare-metal and dedicated-host orders:
// the region of a data center, the preset of a size and the tests a price or port-speed item
// must pass. Plain functions: they send no request.
//
//   auto region = GetLocation(package, "dal10");
//   if (region && matchesLocation(price, *region)) ...
#pragma once

#include <cstdint>
#include <string_view>

#include "infra_api/datatypes/records/Location_Region.h"
#include "infra_api/datatypes/records/Product_Item.h"
#include "infra_api/datatypes/records/Product_Item_Price.h"
#include "infra_api/datatypes/records/Product_Package.h"
#include "toolkit/error.h"

namespace zt::infra_plugin::managers {

// The first region whose location name is the data center's, exactly; the whole region.
Result<infra_api::datatypes::Location_Region> GetLocation(
    const infra_api::datatypes::Product_Package& package, std::string_view datacenter);

// The id of the first active preset whose key name is the size, exactly.
Result<std::int64_t> GetPresetId(const infra_api::datatypes::Product_Package& package,
                                 std::string_view size);

// A price without a location group may be ordered anywhere; one with a group only in a
// region whose price groups hold it (a region without them holds none).
bool matchesLocation(const infra_api::datatypes::Product_Item_Price& price,
                     const infra_api::datatypes::Location_Region& region);

// A port speed of the private network only.
bool IsPrivatePortSpeedItem(const infra_api::datatypes::Product_Item& item);
// Every port speed is bonded unless it says "NON_LACP".
bool IsBonded(const infra_api::datatypes::Product_Item& item);

}  // namespace zt::infra_plugin::managers
