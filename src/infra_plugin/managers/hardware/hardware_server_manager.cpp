/*
 * Fetches the bare-metal ordering package and picks price ids out of its items. GetPackage makes
 * the only API request here; the price getters then search the item list the caller passes in, so
 * they can be used on any list and in any order. Each getter pairs a test for the item with a test
 * for the price, hands both to FirstPrice, and lets Found turn an empty result into a translated
 * error. The service values are set up once from the session when the manager is built.
 */
#include "infra_plugin/managers/hardware/hardware_server_manager.h"

#include "infra_api/datatypes/records/Product_Item_Category.h"
#include "infra_api/datatypes/records/Product_Item_Price.h"
#include "infra_api/datatypes/records/Software_Description.h"
#include "infra_api/filter/filter.h"
#include "infra_api/services/account.h"
#include "infra_api/services/billing.h"
#include "infra_api/services/hardware.h"
#include "infra_api/services/location.h"
#include "infra_api/services/product.h"
#include "infra_plugin/i18n/i18n.h"
#include "infra_plugin/managers/hardware/order_package.h"

namespace zt::infra_plugin::managers {

namespace {

namespace services = infra_api::services;
namespace filter = infra_api::filter;
namespace datatypes = infra_api::datatypes;
using datatypes::Location_Region;
using datatypes::Product_Item;
using datatypes::Product_Item_Price;
using i18n::T;

// Every field the getters test has to be requested here. Without
// softwareDescription.referenceCode, for example, the field would arrive unset and GetOSPriceId
// would match no item.
constexpr std::string_view kPackageMask =
    "items[keyName,capacity,description,attributes[id,attributeTypeKeyName],"
    "itemCategory[id,categoryCode],softwareDescription[id,referenceCode,longDescription],"
    "prices],activePresets,regions[location[location[priceGroups]]]";

// An item with no category, or a category with no code, simply does not match; the checks run left
// to right, so nothing unset is dereferenced.
bool CategoryIs(const Product_Item& item, std::string_view code) {
  return item.ItemCategory && item.ItemCategory->CategoryCode &&
         *item.ItemCategory->CategoryCode == code;
}

// Presence only: a zero fee still bills.
bool BillsAs(const Product_Item_Price& price, bool hourly) {
  return hourly ? price.HourlyRecurringFee.has_value() : price.RecurringFee.has_value();
}

// The id of the first passing price of the first passing item.
template <class ItemTest, class PriceTest>
std::optional<std::int64_t> FirstPrice(const ProductItems& items, ItemTest item_test,
                                       PriceTest price_test) {
  // List order decides between several matches. An item that passes but has no passing price does
  // not end the search: the loop moves on to the next item.
  for (const auto& item : items) {
    if (!item_test(item)) continue;
    for (const auto& price : item.Prices) {
      // A price without an id is passed over even if it fits, since the id is the whole result.
      if (price.Id && price_test(price)) return *price.Id;
    }
  }
  return std::nullopt;
}

// Callers build the message before the call, so the translation runs even when the look-up
// succeeded.
Result<std::int64_t> Found(std::optional<std::int64_t> id, std::string message) {
  if (!id) return Fail(std::move(message));
  return *id;
}

// Lives in the unnamed namespace, so other code can create it only through
// NewHardwareServerManager.
class hardwareServerManager final : public HardwareServerManager {
 public:
  explicit hardwareServerManager(infra_api::session::Session& session)
      : HardwareService(services::GetHardwareServerService(session)),
        AccountService(services::GetAccountService(session)),
        PackageService(services::GetProductPackageService(session)),
        OrderService(services::GetProductOrderService(session)),
        LocationService(services::GetLocationDatacenterService(session)),
        BillingService(services::GetBillingItemService(session)) {}

  // Hourly or private-only servers take a bandwidth item of capacity 0, others one with a non-zero
  // capacity. With items of 0 and 500, a monthly public server gets a price of the 500 item and an
  // hourly one a price of the 0 item. A missing capacity counts as 0.
  Result<std::int64_t> GetBandwidthPriceId(const ProductItems& items, bool hourly,
                                           bool private_network_only,
                                           const Location_Region& location) override {
    bool unmetered = hourly || private_network_only;
    auto id = FirstPrice(
        items,
        [&](const Product_Item& item) {
          double capacity = item.Capacity ? item.Capacity->value : 0;
          return CategoryIs(item, "bandwidth") && (unmetered ? capacity == 0 : capacity != 0);
        },
        [&](const Product_Item_Price& price) {
          return BillsAs(price, hourly) && matchesLocation(price, location);
        });
    return Found(id, T("Could not find valid price for bandwidth option"));
  }

  // Both fees must be present and exactly 0, whichever billing is chosen; a price with only one of
  // them set is refused, even if that one is 0.
  Result<std::int64_t> GetDefaultPriceId(const ProductItems& items,
                                         const std::string& category_code, bool hourly,
                                         const Location_Region& location) override {
    auto id = FirstPrice(
        items, [&](const Product_Item& item) { return CategoryIs(item, category_code); },
        [&](const Product_Item_Price& price) {
          return price.RecurringFee && price.RecurringFee->value == 0 &&
                 price.HourlyRecurringFee && price.HourlyRecurringFee->value == 0 &&
                 BillsAs(price, hourly) && matchesLocation(price, location);
        });
    return Found(id, T("Could not find valid price for {{.KeyName}} option",
                       {{"KeyName", category_code}}));
  }

  // Matches the exact key name and ignores the category, so any item in the list can be found this
  // way.
  Result<std::int64_t> GetExtraPriceId(const ProductItems& items, const std::string& key_name,
                                       bool hourly, const Location_Region& location) override {
    auto id = FirstPrice(
        items, [&](const Product_Item& item) { return item.KeyName && *item.KeyName == key_name; },
        [&](const Product_Item_Price& price) {
          return BillsAs(price, hourly) && matchesLocation(price, location);
        });
    return Found(id, T("Could not find valid price for extra option {{.KeyName}}",
                       {{"KeyName", key_name}}));
  }

  // Takes no billing choice: fees are not looked at, and the price only has to suit the location.
  Result<std::int64_t> GetOSPriceId(const ProductItems& items,
                                    const std::string& os_reference_code,
                                    const Location_Region& location) override {
    auto id = FirstPrice(
        items,
        [&](const Product_Item& item) {
          return CategoryIs(item, "os") && item.SoftwareDescription &&
                 item.SoftwareDescription->ReferenceCode &&
                 *item.SoftwareDescription->ReferenceCode == os_reference_code;
        },
        [&](const Product_Item_Price& price) { return matchesLocation(price, location); });
    return Found(id, T("Could not find valid price for os {{.OS}}", {{"OS", os_reference_code}}));
  }

  Result<datatypes::Product_Package> GetPackage() override {
    filter::Filters filters = filter::New();
    filters.push_back(filter::Path("keyName").Eq("BARE_METAL_SERVER"));
    auto packages = PackageService.Mask(kPackageMask).Filter(filters.Build()).GetAllObjects();
    if (!packages) return Fail(packages.error());
    // No package and several packages give the same error; past this check front() is certain to
    // exist.
    if (packages->size() != 1) return Fail(T("Ordering package is not found"));
    return std::move(packages->front());
  }

  // A missing capacity rules the item out here, whereas the bandwidth look-up reads it as 0. The
  // private test must agree both ways: a public request refuses private items, and a private
  // request refuses public ones.
  Result<std::int64_t> GetPortSpeedPriceId(const ProductItems& items, int port_speed,
                                           bool private_network_only,
                                           const Location_Region& location) override {
    auto id = FirstPrice(
        items,
        [&](const Product_Item& item) {
          return CategoryIs(item, "port_speed") && item.Capacity &&
                 item.Capacity->value == static_cast<double>(port_speed) &&
                 IsPrivatePortSpeedItem(item) == private_network_only && IsBonded(item);
        },
        [&](const Product_Item_Price& price) { return matchesLocation(price, location); });
    return Found(id, T("Could not find valid price for port speed:"));
  }

  services::Hardware_Server HardwareService;
  services::Account AccountService;
  services::Product_Package PackageService;
  services::Product_Order OrderService;
  services::Location_Datacenter LocationService;  // no operation calls it
  services::Billing_Item BillingService;
};

}  // namespace

// The session must be a live object; the returned manager belongs to the caller.
std::unique_ptr<HardwareServerManager> NewHardwareServerManager(
    infra_api::session::Session& session) {
  return std::make_unique<hardwareServerManager>(session);
}

}  // namespace zt::infra_plugin::managers
