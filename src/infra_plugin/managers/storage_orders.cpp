/*
 * Builds order containers for a replica or a duplicate of an existing storage volume, and holds
 * the catalogue lookups, validation and tables they rest on. GetPackage yields one active package,
 * and the price finders walk its items and prices through FindPrice, which returns the first
 * standard price that passes an item test and a price test. The two Prepare functions check the
 * origin volume first, settle on a tier or an IOPS figure, gather the prices and then fill the
 * container; neither sends it. Zero stands for "not given" in sizes, tiers and IOPS, and snapshot
 * and replication pricing need exactly one of tier and IOPS to be non-zero. The first error ends
 * the work and is handed up as a Result or Status.
 */
#include "infra_plugin/managers/storage_orders.h"

#include <charconv>
#include <cmath>

#include "infra_api/datatypes/records/Billing_Item.h"
#include "infra_api/datatypes/records/Location.h"
#include "infra_api/datatypes/records/Network_Storage_Schedule.h"
#include "infra_api/datatypes/records/Network_Storage_Schedule_Type.h"
#include "infra_api/datatypes/records/Network_Storage_Type.h"
#include "infra_api/datatypes/records/Product_Item.h"
#include "infra_api/filter/filter.h"
#include "infra_plugin/i18n/i18n.h"
#include "toolkit/format.h"
#include "toolkit/number.h"

namespace zt::infra_plugin::managers {
namespace {

namespace filter = infra_api::filter;
using datatypes::Network_Storage;
using datatypes::Product_Item;
using datatypes::Product_Item_Price;
using datatypes::Product_Package;
using i18n::T;

// The finders read the prices of an item and the categories of a price, so both relations have to
// stay in this mask.
constexpr std::string_view kStoragePackageMask = "id,name,items[prices[categories],attributes]";
constexpr std::string_view kLocationMask = "longName,id,name";

// A price tied to a location group holds only for that group; FindPrice passes such prices over,
// so an order carries general prices whatever its location.
bool IsStandard(const Product_Item_Price& price) { return !price.LocationGroupId.has_value(); }

// An item without a category fails the test, and so does a category without a code, since an empty
// optional never equals a value.
bool HasItemCategory(const Product_Item& item, std::string_view code) {
  return item.ItemCategory && item.ItemCategory->CategoryCode == code;
}

// Whether `value` lies within the item's capacity range; an item lacking a bound is passed
// over, a bound that is no integer stops the search.
Result<bool> InRange(const Product_Item& item, std::int64_t value) {
  // False rather than an error, because a package mixes items with and without a range, and one
  // without must not end the search for the others.
  if (!item.CapacityMinimum || !item.CapacityMaximum) return false;
  auto maximum = toolkit::ParseInt64(*item.CapacityMaximum);
  if (!maximum) return Fail(maximum.error());
  auto minimum = toolkit::ParseInt64(*item.CapacityMinimum);
  if (!minimum) return Fail(minimum.error());
  return *minimum <= value && value <= *maximum;
}

// Tells whether a price applies to `value` of the given kind, both ends included. The bounds are
// parsed before the type is compared, so a malformed bound ends the search even on a price
// restricted by another type. With type "IOPS" and bounds 100 to 1000, a value of 1000 passes,
// while the same number asked for as "STORAGE_TIER_LEVEL" does not.
Result<bool> InRestrictionRange(const Product_Item_Price& price, std::string_view type,
                                std::int64_t value) {
  if (!price.CapacityRestrictionMinimum || !price.CapacityRestrictionMaximum) return false;
  auto minimum = toolkit::ParseInt64(*price.CapacityRestrictionMinimum);
  if (!minimum) return Fail(minimum.error());
  auto maximum = toolkit::ParseInt64(*price.CapacityRestrictionMaximum);
  if (!maximum) return Fail(maximum.error());
  if (price.CapacityRestrictionType != type) return false;
  return *minimum <= value && value <= *maximum;
}

std::int64_t Truncated(double value) { return static_cast<std::int64_t>(std::trunc(value)); }

// An unlisted tier gives 0 instead of an error; the search that uses the level then decides
// whether anything matches. The exact lookup by double works because 0.25, 2, 4 and 10 have exact
// binary forms.
std::int64_t TierLevel(double tier) {
  auto found = EnduranceTierLevels().find(tier);
  return found == EnduranceTierLevels().end() ? 0 : found->second;
}

// The first standard price of a matching item that passes `price_test`; `not_found` when
// none does. Either test may stop the walk with an error.
template <class ItemTest, class PriceTest>
Result<Product_Item_Price> FindPrice(const Product_Package& package, ItemTest item_test,
                                     PriceTest price_test, const std::string& not_found) {
  // Package order decides between several matches. An item that passes but has no fitting price
  // does not end the walk: the next item is tried.
  for (const Product_Item& item : package.Items) {
    Result<bool> item_passes = item_test(item);
    if (!item_passes) return Fail(item_passes.error());
    if (!*item_passes) continue;
    for (const Product_Item_Price& price : item.Prices) {
      if (!IsStandard(price)) continue;
      Result<bool> price_passes = price_test(price);
      if (!price_passes) return Fail(price_passes.error());
      if (*price_passes) return price;
    }
  }
  return Fail(not_found);
}

// What a price's capacity restriction has to cover: the number to look for and the restriction
// type it counts under. `type` is a view, so it must point at text that outlives the search, as
// the string literals in ChooseRestriction do.
struct Restriction {
  std::int64_t target = 0;
  std::string_view type;
};

// Snapshot space and replication restrict their prices either by tier level or by IOPS.
Result<Restriction> ChooseRestriction(double tier, std::int64_t iops) {
  // A tier is turned into its level first, because the restriction bounds are compared with
  // levels: tier 4 looks for 300. Both values zero, or both set, fall through to the error below.
  if (tier != 0 && iops == 0) return Restriction{TierLevel(tier), "STORAGE_TIER_LEVEL"};
  if (tier == 0 && iops != 0) return Restriction{iops, "IOPS"};
  return Fail(T("Specify either tier or iops, unable to specify both"));
}

// Builds the key name of the space item for a tier: 4 gives STORAGE_SPACE_FOR_4_IOPS_PER_GB. The
// quarter tier needs its own literal because truncation would turn it into 0.
std::string EnduranceSpaceKey(double tier) {
  if (tier == 0.25) return "STORAGE_SPACE_FOR_0_25_IOPS_PER_GB";
  return "STORAGE_SPACE_FOR_" + std::to_string(Truncated(tier)) + "_IOPS_PER_GB";
}

// The shortest text that reads back as the same single-precision value.
std::string ShortestFloat(float value) {
  // The text stays in single precision: widened to double first, 0.2f would print as
  // 0.20000000298023224 instead of 0.2. The longest shortest-form float is well under 32
  // characters, and to_chars writes no terminator, so the string is cut at the returned end
  // pointer.
  char buffer[32];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

// Fills the fields that replicas and duplicates have in common. The caller adds what sets them
// apart: the origin reference, the schedule and, for performance volumes, the IOPS.
datatypes::Container_Product_Order_Network_Storage_AsAService NewContainer(
    const Product_Package& package, std::int64_t location_id,
    std::vector<Product_Item_Price> prices, std::int64_t size) {
  datatypes::Container_Product_Order_Network_Storage_AsAService order;
  order.ComplexType = "Skarneth_Container_Product_Order_Network_Storage_AsAService";
  order.PackageId = package.Id;
  order.Location = std::to_string(location_id);
  order.Quantity = 1;
  order.Prices = std::move(prices);
  order.VolumeSize = size;
  return order;
}

}  // namespace

Error MissingField(std::string_view field) {
  return Error(T("The API reply lacks the field {{.Field}}.", {{"Field", std::string(field)}}));
}

// Gives the part of the key name before the first underscore, so PERFORMANCE_BLOCK_STORAGE becomes
// PERFORMANCE. A key without an underscore comes back whole, since find then returns npos. The
// result keeps its upper case, unlike the lower-case storage types FindVolumePrices expects.
Result<std::string> StorageTypeWord(const Network_Storage& volume) {
  if (!volume.StorageType || !volume.StorageType->KeyName)
    return Fail(MissingField("storageType.keyName"));
  const std::string& key = *volume.StorageType->KeyName;
  return key.substr(0, key.find('_'));
}

// Settles which measure governs the volume, changing `tier` and `iops` in place. A non-zero value
// from the caller wins over the origin's own figure; zero is filled in from the volume. On an
// error the arguments may be left as they were, so the caller must not go on with them.
Status ResolveTierOrIops(const Network_Storage& volume, std::string_view word, double& tier,
                         std::int64_t& iops) {
  if (word == "ENDURANCE") {
    if (tier == 0) {
      auto found = FindEnduranceTierIOPSPerGB(volume);
      if (!found) return Fail(found.error());
      tier = *found;
    }
    // Clears whatever the caller passed for the other measure; a leftover value would make
    // ChooseRestriction refuse the pair.
    iops = 0;
    return {};
  }
  if (word == "PERFORMANCE") {
    if (iops == 0) {
      if (!volume.Iops) return Fail(MissingField("iops"));
      auto found = toolkit::ParseInt64(*volume.Iops);
      if (!found) return Fail(found.error());
      iops = *found;
    }
    tier = 0;
    return {};
  }
  return Fail(T("Invalid storage type"));
}

// Maps IOPS per GB to the level number used by tier items and price restrictions. Its keys are the
// same four numbers that StorageTierIopsPerGb yields, so a tier read from a volume always finds a
// level; a tier added to one table needs its partner in the other.
const std::map<double, std::int64_t>& EnduranceTierLevels() {
  static const std::map<double, std::int64_t> table = {{0.25, 100}, {2, 200}, {4, 300}, {10, 1000}};
  return table;
}

// Maps the tier name stored on a volume to its IOPS per GB. Together with EnduranceTierLevels this
// leads from name to level: WRITEHEAVY_TIER gives 4, and 4 gives 300.
const std::map<std::string, double, std::less<>>& StorageTierIopsPerGb() {
  static const std::map<std::string, double, std::less<>> table = {{"LOW_INTENSITY_TIER", 0.25},
                                                                   {"READHEAVY_TIER", 2},
                                                                   {"WRITEHEAVY_TIER", 4},
                                                                   {"10_IOPS_PER_GB", 10}};
  return table;
}

const std::map<std::string, std::string, std::less<>>& PresetFamilyNames() {
  // Made on first use: the translation is set by then, and a run that never asks pays nothing.
  static const std::map<std::string, std::string, std::less<>> table = {
      {"B1", T("balanced")},
      {"BL1", T("balanced local - hdd")},
      {"BL2", T("balanced local - ssd")},
      {"C1", T("compute")},
      {"M1", T("memory")}};
  return table;
}

// Fetches the single active package of a category. No match and several matches are both errors,
// because picking one of several would silently decide which catalogue the order is priced from.
Result<Product_Package> GetPackage(const infra_api::services::Product_Package& service,
                                   std::string_view category_code) {
  std::string object_filter =
      filter::Filters{filter::Path("categories.categoryCode").Eq(category_code),
                      filter::Path("statusCode").Eq("ACTIVE")}
          .Build();
  auto packages = service.Mask(kStoragePackageMask).Filter(object_filter).GetAllObjects();
  if (!packages) return Fail(packages.error());
  if (packages->empty())
    return Fail(T("No packages were found for {{.CategoryCode}}.",
                  {{"CategoryCode", std::string(category_code)}}));
  if (packages->size() > 1)
    return Fail(T("More than one packages were found for {{.CategoryCode}}.",
                  {{"CategoryCode", std::string(category_code)}}));
  return std::move(packages->front());
}

Result<std::int64_t> GetLocationId(const infra_api::services::Location_Datacenter& service,
                                   std::string_view name) {
  std::string object_filter = filter::Filters{filter::Path("name").Eq(name)}.Build();
  auto datacenters = service.Mask(kLocationMask).Filter(object_filter).GetDatacenters();
  if (!datacenters) return Fail(datacenters.error());
  for (const datatypes::Location& datacenter : *datacenters) {
    // The name is compared again on this side, so only an exact match counts. Entries without a
    // name or an id are skipped, and an empty reply ends in the same error as an unknown name.
    if (datacenter.Name && datacenter.Id && *datacenter.Name == name) return *datacenter.Id;
  }
  return Fail(T("Invalid datacenter name specified."));
}

bool HasCategory(const std::vector<datatypes::Product_Item_Category>& categories,
                 std::string_view category_code) {
  for (const auto& category : categories) {
    if (category.CategoryCode && *category.CategoryCode == category_code) return true;
  }
  return false;
}

// Accepts every item and lets the price's categories decide, so the result is the first standard
// price in package order that carries the category. It serves the parts of an order that depend on
// neither size nor speed.
Result<Product_Item_Price> FindPriceByCategory(const Product_Package& package,
                                               std::string_view category_code) {
  return FindPrice(
      package, [](const Product_Item&) -> Result<bool> { return true; },
      [&](const Product_Item_Price& price) -> Result<bool> {
        return HasCategory(price.Categories, category_code);
      },
      T("Could not find price with the category: {{.PriceCategory}}",
        {{"PriceCategory", std::string(category_code)}}));
}

// Finds the space price for a performance volume. The size has to lie in the item's range and the
// item's key name has to spell out that same range: for 700 GB, an item with bounds 500 and 999
// counts only if it is named 500_999_GBS.
Result<Product_Item_Price> FindSaasPerformanceSpacePrice(const Product_Package& package,
                                                         std::int64_t size) {
  return FindPrice(
      package,
      [&](const Product_Item& item) -> Result<bool> {
        if (!HasItemCategory(item, "performance_storage_space")) return false;
        auto in_range = InRange(item, size);
        // Covers two cases: an error, which stops FindPrice, and a plain false, which sends it to
        // the next item. Past this point both bounds are known to be present and to parse, which
        // the dereferences below depend on.
        if (!in_range || !*in_range) return in_range;
        // InRange has read both bounds as integers already.
        std::string key = std::to_string(*toolkit::ParseInt64(*item.CapacityMinimum)) + "_" +
                          std::to_string(*toolkit::ParseInt64(*item.CapacityMaximum)) + "_GBS";
        return item.KeyName == key;
      },
      [](const Product_Item_Price& price) -> Result<bool> {
        return HasCategory(price.Categories, "performance_storage_space");
      },
      T("Could not find price for performance storage space, size={{.Size}}", {{"Size", size}}));
}

// Two ranges must hold at once: the item's capacity range covers the IOPS, and the price's
// STORAGE_SPACE restriction covers the size. One item can carry several prices for different
// sizes, so for 1000 IOPS on 600 GB a price restricted to 100 to 499 is passed over and one for
// 500 to 999 is taken.
Result<Product_Item_Price> FindSaasPerformanceIopsPrice(const Product_Package& package,
                                                        std::int64_t size, std::int64_t iops) {
  return FindPrice(
      package,
      [&](const Product_Item& item) -> Result<bool> {
        if (!HasItemCategory(item, "performance_storage_iops")) return false;
        return InRange(item, iops);
      },
      [&](const Product_Item_Price& price) -> Result<bool> {
        if (!HasCategory(price.Categories, "performance_storage_iops")) return false;
        return InRestrictionRange(price, "STORAGE_SPACE", size);
      },
      T("Could not find price for iops for the given volume, size={{.Size}},,Iops={{.IOPS}}",
        {{"Size", size}, {"IOPS", iops}}));
}

// The tier picks the item by its key name and the size must lie in that item's range. The price
// category is the performance one here too, although the volume is an endurance one.
Result<Product_Item_Price> FindSaasEnduranceSpacePrice(const Product_Package& package,
                                                       std::int64_t size, double tier) {
  const std::string key = EnduranceSpaceKey(tier);
  return FindPrice(
      package,
      [&](const Product_Item& item) -> Result<bool> {
        if (item.KeyName != key) return false;
        return InRange(item, size);
      },
      [](const Product_Item_Price& price) -> Result<bool> {
        return HasCategory(price.Categories, "performance_storage_space");
      },
      T("Could not find price for endurance storage space, size={{.Size}} tier={{.Tier}}",
        {{"Size", size}, {"Tier", tier}}));
}

// Matches the tier item by its level, which is held as the item's capacity: tier 2 looks for a
// capacity of 200. The capacity is a floating-point number and is truncated before the comparison
// with the whole level.
Result<Product_Item_Price> FineSaasEnduranceTierPrice(const Product_Package& package, double tier) {
  const std::int64_t level = TierLevel(tier);
  return FindPrice(
      package,
      [&](const Product_Item& item) -> Result<bool> {
        return HasItemCategory(item, "storage_tier_level") && item.Capacity &&
               Truncated(*item.Capacity) == level;
      },
      [](const Product_Item_Price& price) -> Result<bool> {
        return HasCategory(price.Categories, "storage_tier_level");
      },
      T("Could not find price for endurance tier level, tier={{.Tier}}", {{"Tier", tier}}));
}

// Snapshot space is matched by exact capacity and not by range, so a size between two offered ones
// finds nothing. Tier 4 with 20 GB needs an item of capacity 20 and a price whose
// STORAGE_TIER_LEVEL restriction covers 300; with 1000 IOPS instead, the IOPS restriction has to
// cover 1000.
Result<Product_Item_Price> FindSaasSnapshotSpacePrice(const Product_Package& package,
                                                      std::int64_t snapshot_size, double tier,
                                                      std::int64_t iops) {
  auto restriction = ChooseRestriction(tier, iops);
  if (!restriction) return Fail(restriction.error());
  return FindPrice(
      package,
      [&](const Product_Item& item) -> Result<bool> {
        return item.Capacity && Truncated(*item.Capacity) == snapshot_size;
      },
      [&](const Product_Item_Price& price) -> Result<bool> {
        if (!HasCategory(price.Categories, "storage_snapshot_space")) return false;
        return InRestrictionRange(price, restriction->type, restriction->target);
      },
      T("Could not find price for snapshot space,size={{.Size}},tier={{.Tier}},Iops={{.IOPS}}",
        {{"Size", snapshot_size}, {"Tier", tier}, {"IOPS", iops}}));
}

// Uses the same tier-or-IOPS restriction as snapshot space, but no size: the item is picked by
// category alone.
Result<Product_Item_Price> FindSaasReplicationPrice(const Product_Package& package, double tier,
                                                    std::int64_t iops) {
  auto restriction = ChooseRestriction(tier, iops);
  if (!restriction) return Fail(restriction.error());
  return FindPrice(
      package,
      [](const Product_Item& item) -> Result<bool> {
        return HasItemCategory(item, "performance_storage_replication");
      },
      [&](const Product_Item_Price& price) -> Result<bool> {
        if (!HasCategory(price.Categories, "performance_storage_replication")) return false;
        return InRestrictionRange(price, restriction->type, restriction->target);
      },
      T("Could not find price for replication,tier={{.Tier}},Iops={{.IOPS}}",
        {{"Tier", tier}, {"IOPS", iops}}));
}

// Gathers the prices of a volume: the service, the access type, two for space and speed, and one
// for snapshot space if asked for. `storage_type` must be lower case. With snapshot space, the
// caller has to pass zero for the measure that does not apply, or the snapshot lookup fails.
Result<std::vector<Product_Item_Price>> FindVolumePrices(
    const Product_Package& package, std::string_view volume_type, std::string_view storage_type,
    std::int64_t size, double tier, std::int64_t iops, std::int64_t snapshot_size) {
  std::vector<Product_Item_Price> prices;
  // Takes the finder's whole result, so a failed lookup adds nothing and its error comes back for
  // the caller to check.
  auto add = [&](Result<Product_Item_Price> price) -> Status {
    if (!price) return Fail(price.error());
    prices.push_back(std::move(*price));
    return {};
  };
  if (auto s = add(FindPriceByCategory(package, "storage_as_a_service")); !s)
    return Fail(s.error());
  if (auto s = add(FindPriceByCategory(package, "storage_" + std::string(volume_type))); !s)
    return Fail(s.error());
  if (storage_type == "performance") {
    if (auto s = add(FindSaasPerformanceSpacePrice(package, size)); !s) return Fail(s.error());
    if (auto s = add(FindSaasPerformanceIopsPrice(package, size, iops)); !s) return Fail(s.error());
  } else if (storage_type == "endurance") {
    if (auto s = add(FindSaasEnduranceSpacePrice(package, size, tier)); !s) return Fail(s.error());
    if (auto s = add(FineSaasEnduranceTierPrice(package, tier)); !s) return Fail(s.error());
  } else {
    return Fail(
        T("Invalid storage type {{.StorageType}}", {{"StorageType", std::string(storage_type)}}));
  }
  // No snapshot price is looked up for zero; the order then simply holds four prices.
  if (snapshot_size > 0) {
    if (auto s = add(FindSaasSnapshotSpacePrice(package, snapshot_size, tier, iops)); !s)
      return Fail(s.error());
  }
  return prices;
}

// Reads the tier from the volume's tier name. A missing or unknown name is an error and never 0,
// which leaves 0 free to mean "not given" for the callers.
Result<double> FindEnduranceTierIOPSPerGB(const Network_Storage& volume) {
  if (volume.StorageTierLevel) {
    auto found = StorageTierIopsPerGb().find(*volume.StorageTierLevel);
    if (found != StorageTierIopsPerGb().end() && found->second > 0) return found->second;
  }
  return Fail(T("Could not find tier IOPS per GB for this volume."));
}

Result<std::int64_t> FindSnapshotScheduleId(const Network_Storage& volume,
                                            std::string_view key_name) {
  for (const datatypes::Network_Storage_Schedule& schedule : volume.Schedules) {
    if (schedule.Type && schedule.Type->Keyname == key_name) {
      // A schedule of the right type but without an id ends the search with an error; later
      // schedules are not tried.
      if (!schedule.Id) return Fail(MissingField("schedules.id"));
      return *schedule.Id;
    }
  }
  return Fail(T("The given snapshot schedule name was not found for the given storage volume."));
}

// Returns the size to order, with zero meaning the origin's own. The lower limit is the origin's
// present capacity, the upper one ten times the base size. An origin of 100 GB allows 100 to 1000
// GB; if it is itself a duplicate of a 20 GB volume, the base is 20 and the limit drops to 200 GB.
Result<std::int64_t> ValidateDuplicateSize(const Network_Storage& origin, std::int64_t size,
                                           std::string_view /*volume_type*/) {
  if (!origin.CapacityGb) return Fail(T("Cannot find origin volume's size"));
  const std::int64_t capacity = *origin.CapacityGb;
  const std::int64_t wanted = size == 0 ? capacity : size;
  if (wanted < capacity)
    return Fail(
        T("The requested duplicate volume size is too small. Duplicate volumes must be at "
          "least as large as their origin volumes."));
  std::int64_t base = capacity;
  if (origin.OriginalVolumeSize) {
    auto original = toolkit::ParseInt64(*origin.OriginalVolumeSize);
    if (!original) return Fail(original.error());
    base = *original;
  }
  if (wanted > 10 * base)
    return Fail(
        T("The requested duplicate volume size is too large. The maximum size for "
          "duplicate block volumes is 10 times the size of the origin volume or, if the "
          "origin volume was also a duplicate, 10 times the size of the initial origin "
          "volume (i.e. the origin volume from which the first duplicate was created in "
          "the chain of duplicates). Requested: {{.DuplicateSize}} GB. Base origin size: "
          "{{.BaseSize}} GB.",
          {{"DuplicateSize", wanted}, {"BaseSize", base}}));
  return wanted;
}

Result<std::int64_t> ValidateDuplicatePerformanceIops(const Network_Storage& origin,
                                                      std::int64_t iops, std::int64_t size) {
  if (!origin.ProvisionedIops) return Fail(T("Cannot find origin volume's provisioned IOPS"));
  auto origin_iops = toolkit::ParseInt64(*origin.ProvisionedIops);
  // Without a requested figure the origin's IOPS is taken over as parsed, or its parse error is
  // passed on, and the ratio rules below are not applied.
  if (iops == 0) return origin_iops;
  if (!origin_iops) return Fail(origin_iops.error());
  if (!origin.CapacityGb) return Fail(MissingField("capacityGb"));
  // A zero capacity or size gives an infinite quotient, which compares like any other.
  const float origin_per_gb =
      static_cast<float>(*origin_iops) / static_cast<float>(*origin.CapacityGb);
  const float duplicate_per_gb = static_cast<float>(iops) / static_cast<float>(size);
  // Bound and quotients are all single precision on purpose of comparison: 300 IOPS on 1000 GB
  // rounds to the same float as 0.3f and so lies exactly on the bound, not beside it.
  const float bound = 0.3f;
  const i18n::Fields fields = {{"DuplicateIopsPerGb", ShortestFloat(duplicate_per_gb)},
                               {"DuplicateIops", iops},
                               {"DuplicateSize", size}};
  // Origin and duplicate must stay on the same side of the bound. An origin with 200 IOPS on 1000
  // GB has 0.2 per GB, so 400 IOPS on 1000 GB is refused at 0.4; the test below refuses the
  // opposite move.
  if (origin_per_gb < bound && duplicate_per_gb > bound)
    return Fail(
        T("Origin volume performance is < 0.3 IOPS/GB, duplicate volume performance must "
          "also be < 0.3 IOPS/GB. {{.DuplicateIopsPerGb}} IOPS/GB "
          "({{.DuplicateIops}}/{{.DuplicateSize}}) requested.",
          fields));
  if (origin_per_gb >= bound && duplicate_per_gb < bound)
    return Fail(
        T("Origin volume performance is >= 0.3 IOPS/GB, duplicate volume performance "
          "must also be >= 0.3 IOPS/GB. {{.DuplicateIopsPerGb}} IOPS/GB "
          "({{.DuplicateIops}}/{{.DuplicateSize}}) requested.",
          fields));
  return iops;
}

// Returns the tier to order, with zero meaning the origin's. The quarter tier is closed off in
// both directions: a 0.25 origin allows only 0.25, while an origin of 2 may go to 4 or 10 but not
// down to 0.25. Whether the tier exists in the catalogue is left to the price search.
Result<double> ValidateDuplicateEnduranceTier(const Network_Storage& origin, double tier) {
  auto origin_tier = FindEnduranceTierIOPSPerGB(origin);
  if (!origin_tier) return Fail(T("Cannot find original volume's tier level"));
  if (tier == 0) return *origin_tier;
  if (*origin_tier == 0.25 && tier != 0.25)
    return Fail(
        T("Origin volume performance tier is 0.25 IOPS/GB, duplicate volume performance "
          "tier must also be 0.25 IOPS/GB. {{.DuplicateTier}} IOPS/GB requested.",
          {{"DuplicateTier", tier}}));
  if (*origin_tier != 0.25 && tier == 0.25)
    return Fail(
        T("Origin volume performance tier is above 0.25 IOPS/GB, duplicate volume "
          "performance tier must also be above 0.25 IOPS/GB. {{.DuplicateTier}} IOPS/GB "
          "requested.",
          {{"DuplicateTier", tier}}));
  return tier;
}

// Orders a replica with the origin's capacity and snapshot size at the location the caller names.
// The origin must have snapshot space and a schedule of the given kind, so kind HOURLY needs a
// schedule keyed SNAPSHOT_HOURLY. The origin's data is checked before any price is looked up, so a
// problem with the volume is reported ahead of one with the catalogue.
Result<datatypes::Container_Product_Order_Network_Storage_AsAService>
PrepareSaaSReplicantOrderObject(const Product_Package& package, std::string_view schedule_kind,
                                std::int64_t location_id, double tier, std::int64_t iops,
                                const Network_Storage& origin, std::string_view volume_type) {
  if (!origin.Id) return Fail(MissingField("id"));
  if (!origin.CapacityGb) return Fail(MissingField("capacityGb"));
  const std::int64_t capacity = *origin.CapacityGb;
  if (!origin.SnapshotCapacityGb)
    return Fail(T("Snapshot capacity not found for the given primary volume."));
  auto snapshot_size = toolkit::ParseInt64(*origin.SnapshotCapacityGb);
  if (!snapshot_size) return Fail(snapshot_size.error());
  auto schedule_id = FindSnapshotScheduleId(origin, "SNAPSHOT_" + std::string(schedule_kind));
  if (!schedule_id) return Fail(schedule_id.error());
  // The cancellation checks apply only when a billing item is present; without one the order goes
  // on, whereas PrepareDuplicateOrderObject refuses such a volume.
  if (origin.BillingItem) {
    if (origin.BillingItem->CancellationDate)
      return Fail(T("This volume is set for cancellation; unable to order replicant volume."));
    for (const datatypes::Billing_Item& child : origin.BillingItem->ActiveChildren) {
      if (child.CategoryCode == "storage_snapshot_space" && child.CancellationDate)
        return Fail(
            T("The snapshot space for this volume is set for cancellation; unable to "
              "order replicant volume."));
    }
  }
  auto word = StorageTypeWord(origin);
  if (!word) return Fail(word.error());
  // `tier` and `iops` are this function's own copies, so settling them here does not alter the
  // caller's values.
  if (auto resolved = ResolveTierOrIops(origin, *word, tier, iops); !resolved)
    return Fail(resolved.error());

  std::vector<Product_Item_Price> prices;
  auto add = [&](Result<Product_Item_Price> price) -> Status {
    if (!price) return Fail(price.error());
    prices.push_back(std::move(*price));
    return {};
  };
  // `step` carries the first failure through the chain: each later lookup runs only while it is
  // good, and it is checked once before the container is built.
  Status step = add(FindPriceByCategory(package, "storage_as_a_service"));
  if (step) step = add(FindPriceByCategory(package, "storage_" + std::string(volume_type)));
  if (step) {
    if (tier == 0 && iops != 0) {
      step = add(FindSaasPerformanceSpacePrice(package, capacity));
      if (step) step = add(FindSaasPerformanceIopsPrice(package, capacity, iops));
    } else if (tier != 0 && iops == 0) {
      step = add(FindSaasEnduranceSpacePrice(package, capacity, tier));
      if (step) step = add(FineSaasEnduranceTierPrice(package, tier));
    } else {
      step = Fail(T("Specify either iops or tier, cannot specify both."));
    }
  }
  // Looked up unconditionally, unlike in FindVolumePrices, with the origin's snapshot size as the
  // exact capacity to match.
  if (step) step = add(FindSaasSnapshotSpacePrice(package, *snapshot_size, tier, iops));
  if (step) step = add(FindSaasReplicationPrice(package, tier, iops));
  if (!step) return Fail(step.error());

  auto order = NewContainer(package, location_id, std::move(prices), capacity);
  order.OriginVolumeId = *origin.Id;
  order.OriginVolumeScheduleId = *schedule_id;
  // An endurance order leaves the field unset; its speed is expressed by the tier price.
  if (*word == "PERFORMANCE") order.Iops = iops;
  return order;
}

// Orders a copy at the origin's own location, which is read from its billing item. Zero for size,
// snapshot size, tier or IOPS takes the origin's value, and only the measure that fits the
// origin's storage type is used; the other argument is ignored.
Result<datatypes::Container_Product_Order_Network_Storage_AsAService> PrepareDuplicateOrderObject(
    const Product_Package& package, const Network_Storage& origin, std::int64_t iops, double tier,
    std::int64_t size, std::int64_t snapshot_size, std::string_view volume_type) {
  if (!origin.BillingItem)
    return Fail(T("The original volume has been cancelled, unable to order duplicate volume"));
  Result<std::int64_t> origin_snapshot = origin.SnapshotCapacityGb
                                             ? toolkit::ParseInt64(*origin.SnapshotCapacityGb)
                                             : Result<std::int64_t>(Fail(""));
  if (!origin_snapshot)
    return Fail(
        T("Snapshot space not found for original volume, origin snapshot space is needed "
          "for duplication"));
  const auto& location = origin.BillingItem->Location;
  if (!location || !location->Id) return Fail(T("Cannot find original volume's location"));
  if (snapshot_size == 0) snapshot_size = *origin_snapshot;
  auto wanted_size = ValidateDuplicateSize(origin, size, volume_type);
  if (!wanted_size) return Fail(wanted_size.error());
  auto word = StorageTypeWord(origin);
  if (!word) return Fail(word.error());
  // Starts out failed; each storage type that goes on replaces it with the outcome of its own
  // lookup.
  Result<std::vector<Product_Item_Price>> prices = Fail("");
  std::optional<std::int64_t> order_iops;
  if (*word == "PERFORMANCE") {
    auto checked = ValidateDuplicatePerformanceIops(origin, iops, *wanted_size);
    if (!checked) return Fail(checked.error());
    order_iops = *checked;
    // The validated size and IOPS are priced, not the raw arguments, which may still be zero. The
    // literal 0 for the tier keeps the snapshot lookup on the IOPS restriction; the endurance
    // branch does the reverse.
    prices = FindVolumePrices(package, volume_type, "performance", *wanted_size, 0, *checked,
                              snapshot_size);
  } else if (*word == "ENDURANCE") {
    auto checked = ValidateDuplicateEnduranceTier(origin, tier);
    if (!checked) return Fail(checked.error());
    prices = FindVolumePrices(package, volume_type, "endurance", *wanted_size, *checked, 0,
                              snapshot_size);
  } else {
    return Fail(
        T("Origin volume does not have a valid storage type (with an appropriate keyName "
          "to indicate the volume is a PERFORMANCE or ENDURANCE volume)"));
  }
  if (!prices) return Fail(prices.error());
  auto order = NewContainer(package, *location->Id, std::move(*prices), *wanted_size);
  order.DuplicateOriginVolumeId = origin.Id;
  // Still empty for an endurance origin, so the container then carries no IOPS.
  order.Iops = order_iops;
  return order;
}

}  // namespace zt::infra_plugin::managers
