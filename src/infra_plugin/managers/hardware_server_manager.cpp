/*
 * Runs the operations on bare-metal servers: ordering, listing, editing, power control, reload and
 * cancellation. For an order, data flows from GetPackage to GetCreateOptions, which shows the
 * choices, then to GenerateCreateTemplate, which turns the chosen parameters into price ids by way
 * of the price getters, and finally to VerifyOrder or PlaceOrder. Operations on an existing server
 * take its id and go to the hardware service; cancellation first reads the server to find its
 * billing item. Failures come back as Result or Status values, except in Edit, which gathers one
 * outcome per change.
 */
#include "infra_plugin/managers/hardware_server_manager.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>

#include "infra_api/datatypes/records/Billing_Item_Hardware.h"
#include "infra_api/datatypes/records/Container_Hardware_Server_Configuration.h"
#include "infra_api/datatypes/records/Container_Product_Order_SshKeys.h"
#include "infra_api/datatypes/records/Hardware.h"
#include "infra_api/datatypes/records/Hardware_Attribute.h"
#include "infra_api/datatypes/records/Location.h"
#include "infra_api/datatypes/records/Location_Region_Location.h"
#include "infra_api/datatypes/records/Product_Item_Category.h"
#include "infra_api/datatypes/records/Product_Item_Price.h"
#include "infra_api/datatypes/records/Product_Package_Preset.h"
#include "infra_api/datatypes/records/Software_Description.h"
#include "infra_api/filter/filter.h"
#include "infra_api/services/account.h"
#include "infra_api/services/billing.h"
#include "infra_api/services/hardware.h"
#include "infra_api/services/location.h"
#include "infra_api/services/product.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/i18n/i18n.h"
#include "infra_plugin/managers/kit.h"
#include "infra_plugin/managers/order_package.h"

namespace zt::infra_plugin::managers {

// Used by GetHardware when the caller gives no mask. It asks for operating system and remote
// management passwords, so records read with it hold credentials and should not be logged whole.
// The literals are joined with nothing between them, so each piece must end in its own comma.
const std::string_view kDefaultHardwareMask =
    "id,globalIdentifier,fullyQualifiedDomainName,hostname,domain,provisionDate,hardwareStatus,"
    "processorPhysicalCoreAmount,memoryCapacity,notes,privateNetworkOnlyFlag,"
    "primaryBackendIpAddress,primaryIpAddress,networkManagementIpAddress,userData,datacenter,"
    "networkComponents[id,status,speed,maxSpeed,name,ipmiMacAddress,ipmiIpAddress,macAddress,"
    "primaryIpAddress,port,primarySubnet[id,netmask,broadcastAddress,networkIdentifier,gateway]],"
    "hardwareChassis[id,name],activeTransaction[id,transactionStatus[friendlyName,name]],"
    "operatingSystem[softwareLicense[softwareDescription[manufacturer,name,version,referenceCode]],"
    "passwords[username,password]],billingItem[id,nextInvoiceTotalRecurringAmount,"
    "children[nextInvoiceTotalRecurringAmount],orderItem.order.userRecord[username]],"
    "hourlyBillingFlag,tagReferences[id,tag[name,id]],networkVlans[id,vlanNumber,networkSpace],"
    "remoteManagementAccounts[username,password]";

// The default for ListHardware. It leaves out the passwords, network components and active
// transaction that the single-server mask asks for, which keeps a reply covering many servers
// smaller.
const std::string_view kDefaultHardwareListMask =
    "id,hostname,domain,hardwareStatusId,globalIdentifier,fullyQualifiedDomainName,"
    "hardwareStatus,processorPhysicalCoreAmount,provisionDate,memoryCapacity,"
    "primaryBackendIpAddress,primaryIpAddress,networkManagementIpAddress,datacenter,"
    "operatingSystem[softwareLicense[softwareDescription[manufacturer,name,version,"
    "referenceCode]]],billingItem[id,nextInvoiceTotalRecurringAmount,"
    "children[nextInvoiceTotalRecurringAmount],orderItem.order.userRecord[username]],"
    "tagReferences[id,tag[name,id]]";

namespace {

namespace services = infra_api::services;
namespace filter = infra_api::filter;
namespace datatypes = infra_api::datatypes;
using datatypes::Location_Region;
using datatypes::Product_Item;
using datatypes::Product_Item_Price;
using i18n::T;

// Feeds both the price getters and GetCreateOptions: items for prices, activePresets for sizes,
// regions for locations. When a look-up starts to read another field, add it here too, or it will
// arrive unset and the item will be skipped.
constexpr std::string_view kPackageMask =
    "items[keyName,capacity,description,attributes[id,attributeTypeKeyName],"
    "itemCategory[id,categoryCode],softwareDescription[id,referenceCode,longDescription],"
    "prices],activePresets,regions[location[location[priceGroups]]]";

// Unset category or code means no match. The order of the checks matters, as each one guards the
// dereference after it.
bool CategoryIs(const Product_Item& item, std::string_view code) {
  return item.ItemCategory && item.ItemCategory->CategoryCode &&
         *item.ItemCategory->CategoryCode == code;
}

// Presence only: a zero fee still bills.
bool BillsAs(const Product_Item_Price& price, bool hourly) {
  // A price with only a monthly fee therefore fails for hourly billing, and the other way round.
  return hourly ? price.HourlyRecurringFee.has_value() : price.RecurringFee.has_value();
}

// The id of the first passing price of the first passing item.
template <class ItemTest, class PriceTest>
std::optional<std::int64_t> FirstPrice(const ProductItems& items, ItemTest item_test,
                                       PriceTest price_test) {
  // The first match in package order wins, not the cheapest. If the first fitting item has no
  // fitting price, later items are still tried.
  for (const auto& item : items) {
    if (!item_test(item)) continue;
    for (const auto& price : item.Prices) {
      // The id is tested before the price, so a price without one can never be returned, and the
      // dereference is sound.
      if (price.Id && price_test(price)) return *price.Id;
    }
  }
  return std::nullopt;
}

// Gives the getters one way to report a miss: an empty id becomes an error with the caller's text,
// anything else passes through.
Result<std::int64_t> Found(std::optional<std::int64_t> id, std::string message) {
  if (!id) return Fail(std::move(message));
  return *id;
}

// Every order carries one free price of each, in this order.
constexpr std::string_view kDefaultCategories[] = {"pri_ip_addresses", "vpn_management",
                                                   "remote_management"};
// Decides only what GetCreateOptions lists under extras. GetExtraPriceId goes by key name and does
// not consult this list.
constexpr std::string_view kExtraCategories[] = {"pri_ipv6_addresses", "static_ipv6_addresses",
                                                 "sec_ip_addresses"};

// The order parameters' members. The template reading refuses members of the wrong kind;
// here any such member, like an absent one, reads as empty, so that a caller who skipped
// that check gets a failed look-up and never an exception.
std::string TextParameter(const nlohmann::json& parameters, const char* key) {
  // find returns end() on a JSON value that is not an object, so even null parameters give an
  // empty text here.
  auto it = parameters.find(key);
  return it != parameters.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// Asks only whether the member is there and not null; its kind is not checked. An empty string or
// an empty list counts as present.
bool HasParameter(const nlohmann::json& parameters, const char* key) {
  auto it = parameters.find(key);
  return it != parameters.end() && !it->is_null();
}
// Only a JSON true gives true; the string "true" and the number 1 both read as false.
bool BoolParameter(const nlohmann::json& parameters, const char* key) {
  auto it = parameters.find(key);
  return it != parameters.end() && it->is_boolean() && it->get<bool>();
}
// A number written with a fraction part, such as 100.0, is not an integer to the JSON library and
// reads as 0, as does the string "100".
int IntParameter(const nlohmann::json& parameters, const char* key) {
  auto it = parameters.find(key);
  return it != parameters.end() && it->is_number_integer() ? it->get<int>() : 0;
}
// The texts or integers of a list member, in order; members of another kind are left out.
std::vector<std::string> TextsParameter(const nlohmann::json& parameters, const char* key) {
  std::vector<std::string> texts;
  auto it = parameters.find(key);
  if (it == parameters.end() || !it->is_array()) return texts;
  // The result can be shorter than the list: ["a", 5, "b"] gives "a" and "b".
  for (const auto& text : *it) {
    if (text.is_string()) texts.push_back(text.get<std::string>());
  }
  return texts;
}
// Uses 64 bits, unlike IntParameter, because the values are ids. An absent member and an empty
// list both give an empty vector.
std::vector<std::int64_t> IntsParameter(const nlohmann::json& parameters, const char* key) {
  std::vector<std::int64_t> numbers;
  auto it = parameters.find(key);
  if (it == parameters.end() || !it->is_array()) return numbers;
  for (const auto& number : *it) {
    if (number.is_number_integer()) numbers.push_back(number.get<std::int64_t>());
  }
  return numbers;
}

// Built on the first call and kept until the program ends, so the returned reference and iterators
// into it stay valid. The key "unneeded" must remain: CancelHardware falls back to it and
// dereferences the result without another check. The values are the texts sent to the API.
const std::map<std::string, std::string>& CancellationReasons() {
  static const std::map<std::string, std::string> reasons = {
      {"unneeded", "No longer needed"},
      {"closing", "Business closing down"},
      {"cost", "Server / Upgrade Costs"},
      {"migrate_larger", "Migrating to larger server"},
      {"migrate_smaller", "Migrating to smaller server"},
      {"datacenter", "Migrating to a different Skarneth datacenter"},
      {"performance", "Network performance / latency"},
      {"support", "Support response / timing"},
      {"sales", "Sales process / upgrades"},
      {"moving", "Moving to competitor"},
  };
  return reasons;
}

// Hidden in the unnamed namespace, so callers depend on the interface alone.
class hardwareServerManager final : public HardwareServerManager {
 public:
  // Members are initialised in the order they are declared at the end of the class, so keep both
  // lists in step when adding a service.
  explicit hardwareServerManager(infra_api::session::Session& session)
      : HardwareService(services::GetHardwareServerService(session)),
        AccountService(services::GetAccountService(session)),
        PackageService(services::GetProductPackageService(session)),
        OrderService(services::GetProductOrderService(session)),
        LocationService(services::GetLocationDatacenterService(session)),
        BillingService(services::GetBillingItemService(session)) {}

  // Works in two requests: it reads the server for its billing item id, then cancels that item. A
  // failure in the first stops before anything is cancelled.
  Status CancelHardware(std::int64_t id, const std::string& reason_key, const std::string& comment,
                        bool immediate) override {
    const auto& reasons = CancellationReasons();
    auto reason = reasons.find(reason_key);
    // An unknown or empty key is not an error: "price", for instance, is sent as "No longer
    // needed".
    if (reason == reasons.end()) reason = reasons.find("unneeded");
    i18n::Fields fields{{"ID", id}};
    // Asks for just the two ids needed, instead of the large default mask that an empty one would
    // bring in.
    auto hardware = GetHardware(id, "id,billingItem.id");
    if (!hardware) {
      return Fail(T("Failed to get hardware {{.ID}}.\n", fields) + hardware.error().message());
    }
    // Without its id the cancellation could name no item.
    if (!hardware->BillingItem || !hardware->BillingItem->Id) {
      return Fail(T("No billing item found for hardware {{.ID}}.", fields));
    }
    // The id here is the billing item's, not the server's; the two number different records.
    return Done(BillingService.Id(*hardware->BillingItem->Id)
                    .CancelItem(immediate, false, reason->second, comment));
  }

  // Applies each requested change in turn and goes on after a failure, so some changes may be made
  // and others not. Empty texts, absent tags and speeds of 0 or less mean "leave as is". If user
  // data succeeds and tags fail, Succeeded is {true, false}, with two messages in the same order.
  EditResults Edit(std::int64_t id, const std::string& user_data, const std::string& hostname,
                   const std::string& domain, const std::string& note,
                   const std::optional<std::string>& tags, int public_speed,
                   int private_speed) override {
    EditResults results;
    i18n::Fields fields{{"ID", id}};
    // Pushes to both lists together, so entry i of Messages always describes entry i of Succeeded.
    // On failure the API's own text follows the translated line.
    auto report = [&](const Status& done, std::string_view success, std::string_view failure) {
      results.Succeeded.push_back(done.has_value());
      results.Messages.push_back(done ? T(success, fields)
                                      : T(failure, fields) + done.error().message());
    };
    auto server = HardwareService.Id(id);
    if (!user_data.empty()) {
      report(Done(server.SetUserMetadata({user_data})),
             "The user data of hardware server: {{.ID}} was updated.",
             "Failed to update the user data of hardware server: {{.ID}}.\n");
    }
    // Being optional, tags can tell "not given" from "given but empty": an empty string is still
    // sent, which the plain text parameters cannot express.
    if (tags) {
      report(Done(server.SetTags(*tags)), "The tags of hardware server: {{.ID}} was updated.",
             "Failed to update the tags of hardware server: {{.ID}}.\n");
    }
    if (!hostname.empty() || !domain.empty() || !note.empty()) {
      // Only the fields given are set, so the record sent does not carry empty values for the
      // others.
      datatypes::Hardware_Server changes;
      if (!hostname.empty()) changes.Hostname = hostname;
      if (!domain.empty()) changes.Domain = domain;
      if (!note.empty()) changes.Notes = note;
      // Hostname, domain and note travel in one request and so succeed or fail together. With
      // hostname and note given, success reports two entries but failure only one, so the number
      // of results is not the number of arguments.
      auto edited = server.EditObject(changes);
      if (!edited) {
        report(Fail(edited.error()), "",
               "Failed to update the hostname/domain of hardware server: {{.ID}}.\n");
      } else {
        if (!hostname.empty())
          report({}, "The hostname of hardware server: {{.ID}} was updated.", "");
        if (!domain.empty()) report({}, "The domain of hardware server: {{.ID}} was updated.", "");
        if (!note.empty()) report({}, "The note of hardware server: {{.ID}} was updated.", "");
      }
    }
    // Public and private speeds are separate requests with separate outcomes; one may fail while
    // the other takes effect.
    if (public_speed > 0) {
      report(Done(server.SetPublicNetworkInterfaceSpeed(public_speed)),
             "The public network speed of hardware server: {{.ID}} was updated.",
             "Failed to update the public network speed of hardware server: {{.ID}}.\n");
    }
    if (private_speed > 0) {
      report(Done(server.SetPrivateNetworkInterfaceSpeed(private_speed)),
             "The private network speed of hardware server: {{.ID}} was updated.",
             "Failed to update the private network speed of hardware server: {{.ID}}.\n");
    }
    return results;
  }

  // Builds the order without sending it. It resolves the location, collects all price ids, then
  // fills the container; the first look-up that fails ends the work with its error, so a
  // half-filled order is never returned.
  Result<datatypes::Container_Product_Order> GenerateCreateTemplate(
      const datatypes::Product_Package& package, const nlohmann::json& parameters) override {
    // Anything but the exact text "hourly", an absent member included, gives monthly billing.
    bool hourly = TextParameter(parameters, "billing") == "hourly";
    bool private_only = BoolParameter(parameters, "noPublic");
    int port_speed = IntParameter(parameters, "portSpeed");
    // Comes first because every price look-up below has to match this location.
    auto location = GetLocation(package, TextParameter(parameters, "datacenter"));
    if (!location) return Fail(location.error());
    std::vector<std::int64_t> prices;
    // Takes a look-up's result as it is: a failure is passed on and leaves prices untouched, a
    // success appends the id. This lets the steps below be chained.
    auto add = [&](Result<std::int64_t> id) -> Status {
      if (!id) return Fail(id.error());
      prices.push_back(*id);
      return {};
    };
    const auto& items = package.Items;
    for (std::string_view category : kDefaultCategories) {
      if (auto added = add(GetDefaultPriceId(items, std::string(category), hourly, *location));
          !added) {
        return Fail(added.error());
      }
    }
    // Each later step runs only while added still holds success, so the error reported is that of
    // the first failing look-up. The ids end up as three defaults, system, bandwidth, port speed,
    // then extras: with two extras, eight prices.
    Status added = add(GetOSPriceId(items, TextParameter(parameters, "osName"), *location));
    if (added) added = add(GetBandwidthPriceId(items, hourly, private_only, *location));
    if (added) added = add(GetPortSpeedPriceId(items, port_speed, private_only, *location));
    if (added) {
      for (const auto& extra : TextsParameter(parameters, "extras")) {
        // Extras keep the order given, and a name listed twice adds its price twice, since nothing
        // removes duplicates.
        added = add(GetExtraPriceId(items, extra, hourly, *location));
        if (!added) break;
      }
    }
    if (!added) return Fail(added.error());

    datatypes::Container_Product_Order order;
    datatypes::Hardware hardware;
    hardware.Hostname = TextParameter(parameters, "hostname");
    hardware.Domain = TextParameter(parameters, "domain");
    order.Hardware.push_back(std::move(hardware));
    // The order carries the region's key name found by GetLocation, not the datacenter text from
    // the parameters.
    order.Location = location->Keyname;
    order.PackageId = package.Id;
    for (std::int64_t id : prices) {
      datatypes::Product_Item_Price price;
      // The id alone identifies the price; fees and the other fields stay unset in the order.
      price.Id = id;
      order.Prices.push_back(std::move(price));
    }
    order.UseHourlyPricing = hourly;
    // An unresolved size fails the whole template, even though all prices have been found by now.
    auto preset = GetPresetId(package, TextParameter(parameters, "size"));
    if (!preset) return Fail(preset.error());
    order.PresetId = *preset;
    if (HasParameter(parameters, "postInstallURL")) {
      order.ProvisionScripts.push_back(TextParameter(parameters, "postInstallURL"));
    }
    // The presence test keeps the key group out of the order altogether when no keys were given.
    // The ids go in as one group, matching the single server pushed above.
    if (HasParameter(parameters, "sshKeys")) {
      datatypes::Container_Product_Order_SshKeys keys;
      keys.SshKeyIds = IntsParameter(parameters, "sshKeys");
      order.SshKeys.push_back(std::move(keys));
    }
    return order;
  }

  // Bandwidth depends on the kind of order: hourly or private-only needs capacity 0, everything
  // else a non-zero one. An hourly order skips an item of 1000 and takes one of 0; a monthly
  // public order does the opposite. An item with no capacity is treated as 0.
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

  // Returns a copy, so a caller may change its map without touching the shared table.
  std::map<std::string, std::string> GetCancellationReasons() override {
    return CancellationReasons();
  }

  // Collects the choices as code and description pairs. The codes for location, size, system and
  // extra are the same values that GenerateCreateTemplate later looks up, so the keys matter more
  // than the texts. An entry with an unset code or description is left out.
  CreateOptions GetCreateOptions(const datatypes::Product_Package& package) override {
    CreateOptions options;
    // Looking up each section by name creates it, so all five exist even when the package offers
    // nothing for one of them.
    auto& locations = options["locations"];
    auto& sizes = options["sizes"];
    auto& systems = options["operating_systems"];
    auto& port_speeds = options["port_speed"];
    auto& extras = options["extras"];
    for (const auto& region : package.Regions) {
      if (!region.Location || !region.Location->Location) continue;
      const auto& location = *region.Location->Location;
      if (location.Name && location.LongName) locations[*location.Name] = *location.LongName;
    }
    for (const auto& preset : package.ActivePresets) {
      // The preset's Name must be set too, although only the key name and description are shown.
      if (preset.Name && preset.Description && preset.KeyName) {
        sizes[*preset.KeyName] = *preset.Description;
      }
    }
    for (const auto& item : package.Items) {
      if (!item.ItemCategory || !item.ItemCategory->CategoryCode) continue;
      const std::string& code = *item.ItemCategory->CategoryCode;
      if (code == "os") {
        const auto& software = item.SoftwareDescription;
        if (software && software->ReferenceCode && software->LongDescription) {
          systems[*software->ReferenceCode] = *software->LongDescription;
        }
      } else if (code == "port_speed") {
        // Private-only speeds are not listed, though GetPortSpeedPriceId can still find them when
        // asked for a private network.
        if (!IsPrivatePortSpeedItem(item) && IsBonded(item) && item.Description) {
          // Keyed by capacity, so if two public bonded items have the same speed, the later one's
          // description replaces the earlier.
          port_speeds[cells::FormatSKFloatPointerToInt(item.Capacity)] = *item.Description;
        }
      } else if (std::find(std::begin(kExtraCategories), std::end(kExtraCategories), code) !=
                 std::end(kExtraCategories)) {
        if (item.KeyName && item.Description) extras[*item.KeyName] = *item.Description;
      }
    }
    return options;
  }

  // Finds the free price that comes with every server. Both fees must be set and equal 0, so a
  // price that is free by the month but has no hourly fee is refused even for a monthly order.
  Result<std::int64_t> GetDefaultPriceId(const ProductItems& items,
                                         const std::string& category_code, bool hourly,
                                         const Location_Region& location) override {
    auto id = FirstPrice(
        items, [&](const Product_Item& item) { return CategoryIs(item, category_code); },
        [&](const Product_Item_Price& price) {
          return price.RecurringFee && price.RecurringFee->value == 0 && price.HourlyRecurringFee &&
                 price.HourlyRecurringFee->value == 0 && BillsAs(price, hourly) &&
                 matchesLocation(price, location);
        });
    return Found(
        id, T("Could not find valid price for {{.KeyName}} option", {{"KeyName", category_code}}));
  }

  // Unlike the default look-up, any fee will do as long as one exists for the chosen billing. The
  // key name must match exactly, including case.
  Result<std::int64_t> GetExtraPriceId(const ProductItems& items, const std::string& key_name,
                                       bool hourly, const Location_Region& location) override {
    auto id = FirstPrice(
        items, [&](const Product_Item& item) { return item.KeyName && *item.KeyName == key_name; },
        [&](const Product_Item_Price& price) {
          return BillsAs(price, hourly) && matchesLocation(price, location);
        });
    return Found(
        id, T("Could not find valid price for extra option {{.KeyName}}", {{"KeyName", key_name}}));
  }

  // An empty mask means the full default, not "no fields". With a narrower mask, fields not asked
  // for come back unset, so test them before use, as CancelHardware does with the billing item.
  Result<datatypes::Hardware_Server> GetHardware(std::int64_t id, std::string_view mask) override {
    if (mask.empty()) mask = kDefaultHardwareMask;
    return HardwareService.Id(id).Mask(mask).GetObject();
  }

  // Matches the reference code that GetCreateOptions uses as its key. There is no billing
  // parameter, so fees play no part in the choice.
  Result<std::int64_t> GetOSPriceId(const ProductItems& items, const std::string& os_reference_code,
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

  // Asks for the package by key name and insists on exactly one result, because the price getters
  // would otherwise search the wrong catalogue or none. The record is moved out of the reply,
  // which avoids copying its long item list.
  Result<datatypes::Product_Package> GetPackage() override {
    filter::Filters filters = filter::New();
    filters.push_back(filter::Path("keyName").Eq("BARE_METAL_SERVER"));
    auto packages = PackageService.Mask(kPackageMask).Filter(filters.Build()).GetAllObjects();
    if (!packages) return Fail(packages.error());
    if (packages->size() != 1) return Fail(T("Ordering package is not found"));
    return std::move(packages->front());
  }

  // Only bonded items of exactly the asked speed qualify, and private must equal
  // private_network_only. Asking for 1000 on a public network passes over a private 1000 item and
  // a bonded public 100 item. An item without a capacity never matches, not even for a speed of 0.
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

  // Turns each given criterion into a filter on the account's hardware, so the selection is made
  // by the API and not here. Empty texts and numbers of 0 or less add no filter; with no criteria
  // at all, this method adds none.
  Result<std::vector<datatypes::Hardware_Server>> ListHardware(
      const std::vector<std::string>& tags, int cores, int memory, const std::string& hostname,
      const std::string& domain, const std::string& datacenter, int network_speed,
      const std::string& public_ip, const std::string& private_ip, const std::string& owner,
      int order_id, std::string_view mask) override {
    if (mask.empty()) mask = kDefaultHardwareListMask;
    filter::Filters filters = filter::New();
    auto text = [&](const char* path, const std::string& value) {
      if (!value.empty()) filters.push_back(filter::Path(path).Eq(value));
    };
    auto positive = [&](const char* path, int value) {
      if (value > 0) filters.push_back(filter::Path(path).Eq(value));
    };
    if (!tags.empty()) {
      std::vector<filter::Value> names(tags.begin(), tags.end());
      // In takes the whole list, so one matching tag is enough; a server need not carry all of
      // them.
      filters.push_back(filter::Path("hardware.tagReferences.tag.name").In(names));
    }
    positive("hardware.processorPhysicalCoreAmount", cores);
    positive("hardware.memoryCapacity", memory);
    text("hardware.hostname", hostname);
    text("hardware.domain", domain);
    text("hardware.datacenter.name", datacenter);
    positive("hardware.networkComponents.maxSpeed", network_speed);
    text("hardware.primaryIpAddress", public_ip);
    text("hardware.primaryBackendIpAddress", private_ip);
    text("hardware.billingItem.orderItem.order.userRecord.username", owner);
    // Tests for non-zero, not for positive as the other numbers do, so a negative order id is
    // still sent as a filter.
    if (order_id != 0) {
      filters.push_back(filter::Path("hardware.billingItem.orderItem.order.id").Eq(order_id));
    }
    // Every filter path above starts with "hardware." because the query runs on the account and
    // filters that property of it.
    auto hardware = AccountService.Mask(mask).Filter(filters.Build()).GetHardware();
    if (!hardware) return Fail(hardware.error());
    std::vector<datatypes::Hardware_Server> servers;
    servers.reserve(hardware->size());
    for (auto& record : *hardware) {
      datatypes::Hardware_Server server;
      // The account returns the base record, while callers expect the server type. Moving into the
      // base part keeps all that was fetched; fields that only Hardware_Server declares stay at
      // their defaults.
      static_cast<datatypes::Hardware&>(server) = std::move(record);
      servers.push_back(std::move(server));
    }
    return servers;
  }

  Result<datatypes::Container_Product_Order_Receipt> PlaceOrder(
      const datatypes::Container_Product_Order& order) override {
    // Value is given a pointer to a modifiable order, so the caller's const one is copied first.
    // The copy must outlive the request, which it does as a local.
    datatypes::Container_Product_Order copy = order;
    return OrderService.PlaceOrder(datatypes::Value(&copy), false);
  }

  // Done reduces the reply to success or error, so success here says that the request was accepted
  // by the call, not what state the server is in.
  Status PowerCycle(std::int64_t id) override { return Done(HardwareService.Id(id).PowerCycle()); }
  Status PowerOff(std::int64_t id) override { return Done(HardwareService.Id(id).PowerOff()); }
  Status PowerOn(std::int64_t id) override { return Done(HardwareService.Id(id).PowerOn()); }

  // Hard and soft exclude each other and are refused before any request is made; with neither, the
  // service's default reboot is used.
  Status Reboot(std::int64_t id, bool hard, bool soft) override {
    if (hard && soft) return Fail(T("Can not specify both --hard and --soft"));
    if (hard) return Done(HardwareService.Id(id).RebootHard());
    if (soft) return Done(HardwareService.Id(id).RebootSoft());
    return Done(HardwareService.Id(id).RebootDefault());
  }

  Status Reload(std::int64_t id, const std::string& post_install_url,
                const std::vector<std::int64_t>& ssh_key_ids, bool upgrade_bios,
                bool upgrade_hard_drive_firmware) override {
    // An empty script address leaves its field unset, but the key list is always assigned, even
    // when empty. The two upgrade choices are sent as 1 or 0, so "no" is stated and not just
    // omitted.
    datatypes::Container_Hardware_Server_Configuration config;
    if (!post_install_url.empty()) config.CustomProvisionScriptUri = post_install_url;
    config.SshKeyIds = ssh_key_ids;
    config.UpgradeBios = upgrade_bios ? 1 : 0;
    config.UpgradeHardDriveFirmware = upgrade_hard_drive_firmware ? 1 : 0;
    return Done(HardwareService.Id(id).ReloadOperatingSystem(std::string("FORCE"), config));
  }

  // Passes no value for the call's optional argument, which leaves that choice to the service.
  Status Rescure(std::int64_t id) override {
    return Done(HardwareService.Id(id).BootToRescueLayer(std::nullopt));
  }

  Status UpdateFirmware(std::int64_t id, bool ipmi, bool raid_controller, bool bios,
                        bool hard_drive) override {
    // The four flags share one type and are told apart by position alone, so a swapped pair would
    // still compile. Updating only the BIOS sends 0, 0, 1, 0. With all four false the request is
    // still made.
    auto flag = [](bool on) { return std::int64_t{on ? 1 : 0}; };
    return Done(HardwareService.Id(id).CreateFirmwareUpdateTransaction(
        flag(ipmi), flag(raid_controller), flag(bios), flag(hard_drive)));
  }

  // Returns an order container, not a receipt as PlaceOrder does. The copy is made for the same
  // reason as there.
  Result<datatypes::Container_Product_Order> VerifyOrder(
      const datatypes::Container_Product_Order& order) override {
    datatypes::Container_Product_Order copy = order;
    return OrderService.VerifyOrder(datatypes::Value(&copy));
  }

  // Set once by the constructor and shared by all operations; calls start from these members and
  // chain Id, Mask or Filter onto them for the single request.
  services::Hardware_Server HardwareService;
  services::Account AccountService;
  services::Product_Package PackageService;
  services::Product_Order OrderService;
  services::Location_Datacenter LocationService;  // no operation calls it
  services::Billing_Item BillingService;
};

}  // namespace

// The only way to obtain the class from outside, as its name is not visible there. Ownership
// passes to the caller.
std::unique_ptr<HardwareServerManager> NewHardwareServerManager(
    infra_api::session::Session& session) {
  return std::make_unique<hardwareServerManager>(session);
}

}  // namespace zt::infra_plugin::managers
