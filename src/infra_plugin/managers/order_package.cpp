/*
 * Answers questions about a product package that the caller has already loaded: which region
 * matches a data centre, which preset a size, whether a price applies in a region and what an
 * item's attributes say. It makes no API calls, so fields absent from the records count as no
 * match. The region found by GetLocation is what matchesLocation needs to judge prices.
 */
#include "infra_plugin/managers/order_package.h"

#include <algorithm>

#include "infra_api/datatypes/records/Location.h"
#include "infra_api/datatypes/records/Location_Group.h"
#include "infra_api/datatypes/records/Location_Region_Location.h"
#include "infra_api/datatypes/records/Product_Item_Attribute.h"
#include "infra_api/datatypes/records/Product_Package_Preset.h"
#include "infra_plugin/i18n/i18n.h"

namespace zt::infra_plugin::managers {

namespace datatypes = infra_api::datatypes;
using i18n::T;

Result<datatypes::Location_Region> GetLocation(const datatypes::Product_Package& package,
                                               std::string_view datacenter) {
  for (const auto& region : package.Regions) {
    if (!region.Location || !region.Location->Location || !region.Location->Location->Name) {
      continue;
    }
    // The first region with exactly this name wins and is returned as a copy, independent of the
    // package.
    if (*region.Location->Location->Name == datacenter) return region;
  }
  return Fail(T("Invalid datacenter name specified."));
}

Result<std::int64_t> GetPresetId(const datatypes::Product_Package& package, std::string_view size) {
  for (const auto& preset : package.ActivePresets) {
    // A preset without an id is passed over even if its name fits, so a later one with the same
    // name can still match.
    if (preset.KeyName && preset.Id && *preset.KeyName == size) return *preset.Id;
  }
  return Fail(T("Could not find valid size for: {{.Size}}", {{"Size", std::string(size)}}));
}

bool matchesLocation(const datatypes::Product_Item_Price& price,
                     const datatypes::Location_Region& region) {
  // A price without a location group applies everywhere, even in a region with no location
  // details. A price with group 12 applies only if 12 is among the location's price groups.
  if (!price.LocationGroupId) return true;
  if (!region.Location || !region.Location->Location) return false;
  const auto& groups = region.Location->Location->PriceGroups;
  return std::any_of(groups.begin(), groups.end(), [&](const datatypes::Location_Group& group) {
    return group.Id && *group.Id == *price.LocationGroupId;
  });
}

namespace {

bool HasAttribute(const datatypes::Product_Item& item, std::string_view key) {
  return std::any_of(item.Attributes.begin(), item.Attributes.end(),
                     [&](const datatypes::Product_Item_Attribute& attribute) {
                       return attribute.AttributeTypeKeyName &&
                              *attribute.AttributeTypeKeyName == key;
                     });
}

}  // namespace

bool IsPrivatePortSpeedItem(const datatypes::Product_Item& item) {
  return HasAttribute(item, "IS_PRIVATE_NETWORK_ONLY");
}

// Bonded is the default: an item with no attributes at all counts as bonded, and only "NON_LACP"
// makes it otherwise.
bool IsBonded(const datatypes::Product_Item& item) { return !HasAttribute(item, "NON_LACP"); }

}  // namespace zt::infra_plugin::managers
