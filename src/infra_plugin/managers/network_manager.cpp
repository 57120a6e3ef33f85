/*
 * Turns network commands into calls on the infrastructure API: masked reads, filtered lists,
 * orders, cancellations and security group edits. Orders take the longest path: the package's
 * items are fetched, a matching price is picked, an order container is filled, and it is then
 * verified or placed. A cancellation first reads the resource to learn its billing item id and
 * then cancels that billing item. Security group methods for a single rule or component wrap it in
 * a one-element list and use the plural method. The methods share only the service values built
 * from one session, so none depends on an earlier call.
 */
#include "infra_plugin/managers/network_manager.h"

#include <cmath>

#include "infra_api/datatypes/records/Billing_Item.h"
#include "infra_api/datatypes/records/Billing_Item_Network_Subnet_IpAddress_Global.h"
#include "infra_api/datatypes/records/Container_Product_Order_Network_Subnet.h"
#include "infra_api/datatypes/records/Container_Product_Order_Network_Vlan.h"
#include "infra_api/datatypes/records/Hardware.h"
#include "infra_api/datatypes/records/Location.h"
#include "infra_api/datatypes/records/Network_SecurityGroup_Request.h"
#include "infra_api/datatypes/records/Product_Item.h"
#include "infra_api/datatypes/records/Product_Item_Category.h"
#include "infra_api/datatypes/records/Product_Item_Price.h"
#include "infra_api/filter/filter.h"
#include "infra_api/services/account.h"
#include "infra_api/services/billing.h"
#include "infra_api/services/location.h"
#include "infra_api/services/network.h"
#include "infra_api/services/product.h"
#include "infra_plugin/i18n/i18n.h"
#include "infra_plugin/managers/kit.h"
#include "toolkit/number.h"
#include "toolkit/text.h"

namespace zt::infra_plugin::managers {

// A const at namespace scope is local to its source file unless an earlier declaration says
// extern. The header declares these three masks extern, so it has to stay included here for other
// files to link against them.
const std::string_view kDefaultSubnetMask =
    "id,broadcastAddress,cidr,datacenter.name,gateway,"
    "hardware[id,hostname,domain,primaryIpAddress,primaryBackendIpAddress],ipAddresses.id,"
    "networkIdentifier,networkVlan[id,networkSpace],subnetType,"
    "virtualGuests[id,hostname,domain,primaryIpAddress,primaryBackendIpAddress]";
const std::string_view kDefaultVlanMask =
    "id,vlanNumber,primaryRouter[datacenterName,fullyQualifiedDomainName],firewallInterfaces,"
    "subnets[id,networkIdentifier,netmask,gateway,subnetType,usableIpAddressCount],"
    "virtualGuests[hostname,domain,primaryIpAddress,primaryBackendIpAddress],"
    "hardware[hostname,domain,primaryIpAddress,primaryBackendIpAddress]";
const std::string_view kDefaultSecurityGroupMask =
    "id,name,description,"
    "rules[id,remoteIp,remoteGroupId,direction,ethertype,portRangeMin,portRangeMax,protocol],"
    "networkComponentBindings[networkComponent[id,port,"
    "guest[id,hostname,primaryBackendIpAddress,primaryIpAddress]]]";

namespace {

namespace datatypes = infra_api::datatypes;
namespace filter = infra_api::filter;
namespace services = infra_api::services;
using i18n::T;

// Shared by CancelGlobalIP, CancelSubnet and CancelVLAN. Without billingItem.id in the answer,
// CancelBillingItem has nothing to cancel and reports that the resource can not be cancelled.
constexpr std::string_view kCancelMask = "id, billingItem.id";
constexpr std::string_view kIPLookupMask =
    "hardware,virtualGuest,subnet[id,networkIdentifier,cidr,netmask,gateway,subnetType]";
// Asks for bare ids of hardware, guests and addresses, where kDefaultSubnetMask also reads host
// names and addresses of the machines. A caller that needs those details for one subnet goes
// through GetSubnet.
constexpr std::string_view kListSubnetsMask =
    "id,datacenter.name,hardware.id,ipAddresses.id,networkIdentifier,"
    "networkVlan[id,networkSpace],subnetType,virtualGuests.id";
// Used for all three record lists of ListGlobalIPs, so the paths here start at the address record
// and not at the list's own name.
constexpr std::string_view kListGlobalIPsMask =
    "id,ipAddress,destinationIpAddress[ipAddress,virtualGuest.fullyQualifiedDomainName,"
    "hardware.fullyQualifiedDomainName]";
constexpr std::string_view kListVlansMask =
    "id,vlanNumber,name,firewallInterfaces,"
    "primaryRouter[id,fullyQualifiedDomainName,datacenter.name,hostname],hardwareCount,"
    "networkSpace,subnetCount,virtualGuestCount,totalPrimaryIpAddressCount";
// Network orders are built against this product package.
constexpr std::int64_t kNetworkPackageId = 0;

// Changes only the letters a to z and leaves other bytes alone, so the result does not depend on
// the locale. AddVlan builds its catalogue key with it: "public" becomes "PUBLIC".
std::string UpperASCII(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// A missing category or code gives an empty text. The callers compare the result with a code that
// is not empty, so such an item fails the comparison and needs no check of its own.
std::string CategoryCode(const datatypes::Product_Item& item) {
  if (!item.ItemCategory || !item.ItemCategory->CategoryCode) return {};
  return *item.ItemCategory->CategoryCode;
}

// Orders refer to a catalogue price by id, so the other fields stay unset.
datatypes::Product_Item_Price PriceWithId(std::int64_t id) {
  datatypes::Product_Item_Price price;
  price.Id = id;
  return price;
}

// The id of the first price without a location group (a price without an id is none).
std::int64_t FirstPriceWithoutLocationGroup(const datatypes::Product_Item& item) {
  // Goes through the prices in catalogue order. With a first price of id 5 bound to a location
  // group and a second of id 9 without one, the result is 9. The 0 at the end means "none", which
  // AddVlan tests for.
  for (const auto& price : item.Prices) {
    if (!price.LocationGroupId && price.Id) return *price.Id;
  }
  return 0;
}

// One row of the subnet order table: what a catalogue item must be for the order.
struct SubnetItemWanted {
  // Capacity is compared with the item's rounded capacity, and DescriptionPart is looked at only
  // for version 6.
  std::string CategoryCode;
  int Capacity = 0;
  std::string DescriptionPart;
};

// Maps the request to one row of the table. A type other than "global" or "public" gets the last
// row of its version, and a version other than 4 gets a version 6 row, which MatchesSubnetItem
// then refuses. Example: "public", 8, 4 gives category "sov_sec_ip_addresses_pub" with capacity 8.
// Global rows fix the capacity at 0 whatever the quantity.
SubnetItemWanted WantedSubnetItem(const std::string& subnet_type, int quantity, int version) {
  if (version == 4) {
    if (subnet_type == "global") return {"global_ipv4", 0, ""};
    if (subnet_type == "public") return {"sov_sec_ip_addresses_pub", quantity, ""};
    return {"sov_sec_ip_addresses_priv", quantity, ""};
  }
  if (subnet_type == "global") return {"global_ipv6", 0, "Global"};
  if (subnet_type == "public") return {"static_ipv6_addresses", quantity, "Portable"};
  return {"static_ipv6_addresses", quantity, ""};
}

// Decides whether one catalogue item fits the wanted row. The version is tested here because
// WantedSubnetItem accepts any number; with version 5 no item matches, and AddSubnet ends with its
// "Invalid combination" error.
bool MatchesSubnetItem(const datatypes::Product_Item& item, const SubnetItemWanted& wanted,
                       int version) {
  if (version != 4 && version != 6) return false;
  // AddSubnet reads the first price of a matching item without checking again, so the test for an
  // empty price list has to stay.
  if (item.Prices.empty() || !item.Capacity || CategoryCode(item) != wanted.CategoryCode) {
    return false;
  }
  // Rounded, so 7.6 and 8.4 both stand for 8.
  if (toolkit::FormatFloat(*item.Capacity, 'f', 0) != std::to_string(wanted.Capacity)) {
    return false;
  }
  if (version == 6) {
    // A missing description counts as empty text. An empty DescriptionPart is found in any text,
    // so that row accepts every description, while "Portable" must occur with exactly this
    // spelling.
    std::string description = item.Description.value_or("");
    if (description.find(wanted.DescriptionPart) == std::string::npos) return false;
  }
  return true;
}

// Keeps the list methods to one statement per optional argument. The filter is an argument, so it
// is built even when the condition is false and then dropped; building one must therefore be
// harmless for values that mean "not given".
void AddFilterWhen(bool condition, filter::Filters& filters, filter::Filter condition_filter) {
  if (condition) filters.push_back(std::move(condition_filter));
}

// Sits in the unnamed namespace, so other source files can get one only from NewNetworkManager and
// use it through the interface. It stores no answers between calls: every order reads the
// catalogue again.
class networkManager final : public NetworkManager {
 public:
  explicit networkManager(infra_api::session::Session& session)
      : SubnetService(services::GetNetworkSubnetService(session)),
        VlanService(services::GetNetworkVlanService(session)),
        IPService(services::GetNetworkSubnetIpAddressService(session)),
        GlobalIPService(services::GetNetworkSubnetIpAddressGlobalService(session)),
        PackageService(services::GetProductPackageService(session)),
        OrderService(services::GetProductOrderService(session)),
        AccountService(services::GetAccountService(session)),
        BillingService(services::GetBillingItemService(session)),
        LocationService(services::GetLocationDatacenterService(session)),
        SecurityGroupService(services::GetNetworkSecurityGroupService(session)) {}

  // Quantity and VLAN id are passed as 0 because AddSubnet uses neither for "global": the wanted
  // capacity is fixed and the order carries no VLAN.
  Result<Receipt> AddGlobalIP(int version, bool test) override {
    return AddSubnet("global", 0, 0, version, test);
  }

  Result<Rule> AddSecurityGroupRule(std::int64_t group_id, const std::string& remote_ip,
                                    std::int64_t remote_group_id, const std::string& direction,
                                    const std::string& ether_type, std::int64_t port_max,
                                    std::int64_t port_min, const std::string& protocol) override {
    // RuleTemplate takes the maximum port before the minimum, as this method does. Both are plain
    // 64-bit numbers, so swapped arguments would compile without an error.
    Rule rule = RuleTemplate(remote_ip, remote_group_id, ether_type, port_max, port_min, protocol);
    rule.Direction = direction;
    auto added = AddSecurityGroupRules(group_id, {rule});
    if (!added) return Fail(added.error());
    return rule;
  }

  Result<std::vector<Rule>> AddSecurityGroupRules(std::int64_t group_id,
                                                  const std::vector<Rule>& rules) override {
    // Only the error of the answer is used. On success the caller gets its own rules back, so
    // nothing the API may have filled in appears in them.
    auto answer = SecurityGroupService.Id(group_id).AddRules(rules);
    if (!answer) return Fail(answer.error());
    return rules;
  }

  // Finds the catalogue price for the requested subnet and orders one unit of it. The quantity
  // argument is the number of addresses, used to choose the item by capacity, while the order's
  // own Quantity stays 1: a request for 8 addresses buys one item of capacity 8.
  Result<Receipt> AddSubnet(const std::string& subnet_type, int quantity, std::int64_t vlan_id,
                            int version, bool test) override {
    auto items = CatalogueItems();
    if (!items) return Fail(items.error());
    SubnetItemWanted wanted = WantedSubnetItem(subnet_type, quantity, version);
    std::int64_t price_id = 0;
    for (const auto& item : *items) {
      if (!MatchesSubnetItem(item, wanted, version)) continue;
      // The first matching item settles the price. If its first price has no id, the result stays
      // 0 and the order is refused; later items are not tried.
      price_id = item.Prices.front().Id.value_or(0);
      break;
    }
    if (price_id == 0) return Fail(T("Invalid combination specified for ordering a subnet."));

    datatypes::Container_Product_Order_Network_Subnet order;
    order.ComplexType =
        std::string(datatypes::Container_Product_Order_Network_Subnet::kApiTypeName);
    order.PackageId = kNetworkPackageId;
    order.Prices = {PriceWithId(price_id)};
    order.Quantity = 1;
    // The VLAN id is sent for every type but "global", also when it is 0.
    if (subnet_type != "global") order.EndPointVlanId = vlan_id;
    if (test) {
      // The same filled order goes to verification, so a test checks exactly what would be placed.
      // Success gives an empty receipt because nothing was ordered. The order is handed over by
      // address and has to live until the call returns.
      auto verified = OrderService.VerifyOrder(datatypes::Value(&order));
      if (!verified) return Fail(verified.error());
      return Receipt{};
    }
    return OrderService.PlaceOrder(datatypes::Value(&order), false);
  }

  // Orders a VLAN together with a subnet of the given size. Router, data centre, VLAN price and
  // subnet price are all settled before the order is filled, and a failure in any of them returns
  // before PlaceOrder.
  Result<Receipt> AddVlan(const std::string& vlan_type, const std::string& datacenter,
                          const std::string& router, int subnet_size,
                          const std::string& name) override {
    std::string type = vlan_type;
    std::string location_name = datacenter;
    std::string router_prefix;
    if (!router.empty()) {
      // The first two parts of the host name are used and further ones ignored. "bcr01a.dal09"
      // gives router "bcr01a" and data centre "dal09", which replaces the datacenter argument.
      auto parts = toolkit::Split(router, ".");
      // Without a data centre part the order could only go to the wrong place.
      if (parts.size() < 2) {
        return Fail(
            T("The router host name {{.Router}} has no data center part (e.g.: bcr01a.dal09).",
              {{"Router", router}}));
      }
      router_prefix = parts[0];
      location_name = parts[1];
      // A known prefix overrules the vlan_type argument, so "fcr01a.dal09" orders a public VLAN
      // even if "private" was asked for. With another prefix the argument stands.
      if (router_prefix.size() >= 3 && router_prefix.starts_with("fcr")) type = "public";
      if (router_prefix.size() >= 3 && router_prefix.starts_with("bcr")) type = "private";
    }
    // The order needs the numeric id, not the name. Looking it up first means that an unknown data
    // centre ends the operation before the catalogue is fetched.
    auto location_id = GetLocationId(location_name);
    if (!location_id) return Fail(location_id.error());
    auto items = CatalogueItems();
    if (!items) return Fail(items.error());

    // A type of "private" gives the key "PRIVATE_NETWORK_VLAN", which must equal the item's key
    // name in full.
    const std::string key = UpperASCII(type) + "_NETWORK_VLAN";
    std::int64_t vlan_price = 0;
    for (const auto& item : *items) {
      if (item.KeyName != key) continue;
      // The loop does not stop at a match, so the last item with a usable price decides. The test
      // against 0 keeps a price already found when a later item with the same key has none.
      if (std::int64_t id = FirstPriceWithoutLocationGroup(item); id != 0) vlan_price = id;
    }
    if (vlan_price == 0) return Fail(T("Failed to find price for this type of vlan."));

    std::int64_t subnet_price = 0;
    for (const auto& item : *items) {
      if (CategoryCode(item) != "static_sec_ip_addresses" || !item.Capacity ||
          item.Prices.empty() || !item.Prices.front().Id) {
        // The skipped items include those whose first price has no id, so the id can be read below
        // without another test.
        continue;
      }
      // Truncated, so 8.0 and 8.9 stand for 8 and 7.9 does not.
      if (std::trunc(item.Capacity->value) != static_cast<double>(subnet_size)) continue;
      subnet_price = *item.Prices.front().Id;
    }
    if (subnet_price == 0) return Fail(T("Failed to find price for the size of subnets."));

    datatypes::Container_Product_Order_Network_Vlan order;
    order.ComplexType = std::string(datatypes::Container_Product_Order_Network_Vlan::kApiTypeName);
    order.Quantity = 1;
    order.Location = std::to_string(*location_id);
    order.PackageId = kNetworkPackageId;
    // One order carries both prices, so the VLAN and its subnet are bought together. The ids come
    // from the package named in PackageId.
    order.Prices = {PriceWithId(vlan_price), PriceWithId(subnet_price)};
    order.Name = name;
    order.HostnameRouter = router_prefix;
    return OrderService.PlaceOrder(datatypes::Value(&order), false);
  }

  Result<Transaction> AssignGlobalIP(std::int64_t global_ip_id,
                                     const std::string& target) override {
    return GlobalIPService.Id(global_ip_id).Route(target);
  }

  Status AttachSecurityGroupComponent(std::int64_t group_id, std::int64_t component_id) override {
    // The braces make a list holding this one id. Writing std::vector<std::int64_t>(component_id)
    // instead would make that many zeros: for id 7, seven entries of 0.
    return AttachSecurityGroupComponents(group_id, {component_id});
  }

  Status AttachSecurityGroupComponents(std::int64_t group_id,
                                       const std::vector<std::int64_t>& component_ids) override {
    return Done(SecurityGroupService.Id(group_id).AttachNetworkComponents(component_ids));
  }

  // Cancels in two steps: the address record is read for its billing item, then that item's
  // service is cancelled. A failed read returns its own error and cancels nothing.
  Status CancelGlobalIP(std::int64_t global_ip_id) override {
    auto address = GlobalIPService.Id(global_ip_id).Mask(kCancelMask).GetObject();
    if (!address) return Fail(address.error());
    // A record without a billing item and a billing item without an id both become an empty
    // optional, so CancelBillingItem has one case to refuse.
    return CancelBillingItem(address->BillingItem ? address->BillingItem->Id.get() : std::nullopt,
                             "IP address {{.ID}} can not be cancelled.", global_ip_id);
  }

  Status CancelSubnet(std::int64_t subnet_id) override {
    // The mask is not empty, so GetSubnet uses it as given and does not switch to its much larger
    // default.
    auto subnet = GetSubnet(subnet_id, kCancelMask);
    if (!subnet) return Fail(subnet.error());
    return CancelBillingItem(subnet->BillingItem ? subnet->BillingItem->Id.get() : std::nullopt,
                             "Subnet {{.ID}} can not be cancelled.", subnet_id);
  }

  Status CancelVLAN(std::int64_t vlan_id) override {
    auto vlan = VlanService.Id(vlan_id).Mask(kCancelMask).GetObject();
    if (!vlan) return Fail(vlan.error());
    return CancelBillingItem(vlan->BillingItem ? vlan->BillingItem->Id.get() : std::nullopt,
                             "VLAN {{.ID}} can not be cancelled.", vlan_id);
  }

  Result<SecurityGroup> CreateSecurityGroup(const std::string& name,
                                            const std::string& description) override {
    SecurityGroup group;
    group.Name = name;
    group.Description = description;
    return SecurityGroupService.CreateObject(group);
  }

  Status DeleteSecurityGroup(std::int64_t group_id) override {
    return Done(SecurityGroupService.Id(group_id).DeleteObject());
  }

  Status DetachSecurityGroupComponent(std::int64_t group_id, std::int64_t component_id) override {
    return DetachSecurityGroupComponents(group_id, {component_id});
  }

  Status DetachSecurityGroupComponents(std::int64_t group_id,
                                       const std::vector<std::int64_t>& component_ids) override {
    return Done(SecurityGroupService.Id(group_id).DetachNetworkComponents(component_ids));
  }

  Status EditSecurityGroup(std::int64_t group_id, const std::string& name,
                           const std::string& description) override {
    // Fields left unset are different from fields set to empty text. An empty argument leaves its
    // field unset, so this method can not be used to blank out a name or description.
    SecurityGroup group;
    if (!name.empty()) group.Name = name;
    if (!description.empty()) group.Description = description;
    return Done(SecurityGroupService.Id(group_id).EditObject(group));
  }

  Status EditSecurityGroupRule(std::int64_t group_id, std::int64_t rule_id,
                               const std::string& remote_ip, std::int64_t remote_group_id,
                               const std::string& direction, const std::string& ether_type,
                               std::int64_t port_max, std::int64_t port_min,
                               const std::string& protocol) override {
    Rule rule = RuleTemplate(remote_ip, remote_group_id, ether_type, port_max, port_min, protocol);
    rule.Id = rule_id;
    // AddSecurityGroupRule sets the direction unconditionally; an edit leaves it unset when the
    // text is empty, as RuleTemplate does for the other values.
    if (!direction.empty()) rule.Direction = direction;
    return EditSecurityGroupRules(group_id, {rule});
  }

  Status EditSecurityGroupRules(std::int64_t group_id, const std::vector<Rule>& rules) override {
    return Done(SecurityGroupService.Id(group_id).EditRules(rules));
  }

  Status EditVlan(std::int64_t vlan_id, const std::string& name) override {
    datatypes::Network_Vlan vlan;
    vlan.Name = name;
    return Done(VlanService.Id(vlan_id).EditObject(vlan));
  }

  Result<SecurityGroup> GetSecurityGroup(std::int64_t group_id, std::string_view mask) override {
    // The default only fills in for an empty mask and is not merged with a given one, so a
    // caller's mask must name every field it wants to read.
    if (mask.empty()) mask = kDefaultSecurityGroupMask;
    return SecurityGroupService.Id(group_id).Mask(mask).GetObject();
  }

  Result<datatypes::Network_Subnet> GetSubnet(std::int64_t subnet_id,
                                              std::string_view mask) override {
    if (mask.empty()) mask = kDefaultSubnetMask;
    return SubnetService.Id(subnet_id).Mask(mask).GetObject();
  }

  Result<datatypes::Network_Vlan> GetVlan(std::int64_t vlan_id, std::string_view mask) override {
    if (mask.empty()) mask = kDefaultVlanMask;
    return VlanService.Id(vlan_id).Mask(mask).GetObject();
  }

  Result<datatypes::Network_Subnet_IpAddress> IPLookup(const std::string& address) override {
    return IPService.Mask(kIPLookupMask).GetByIpAddress(address);
  }

  Result<std::map<std::int64_t, std::string>> ListDatacenters() override {
    auto locations = LocationService.GetDatacenters();
    if (!locations) return Fail(locations.error());
    std::map<std::int64_t, std::string> names;
    for (const auto& location : *locations) {
      // Entries without an id or a name are left out. Should an id occur twice, the later name
      // replaces the earlier; the map hands the entries out in order of id.
      if (location.Id && location.Name) names[*location.Id] = *location.Name;
    }
    return names;
  }

  Result<std::vector<datatypes::Network_Subnet_IpAddress_Global>> ListGlobalIPs(
      int version, std::int64_t order_id) override {
    auto account = AccountService.Mask(kListGlobalIPsMask);
    // Returns the account service as it is, or a copy narrowed to one order when an order id is
    // given. The path is a parameter because it has to start with the same record list that the
    // case then fetches: globalIpv4Records goes with GetGlobalIpv4Records.
    auto with_order = [&](const char* path) {
      return order_id == 0 ? account
                           : account.Filter(filter::Build(filter::Path(path).Eq(order_id)));
    };
    switch (version) {
      case 0:
        return with_order("globalIpRecords.billingItem.orderItem.order.id").GetGlobalIpRecords();
      case 4:
        return with_order("globalIpv4Records.billingItem.orderItem.order.id")
            .GetGlobalIpv4Records();
      case 6:
        return with_order("globalIpv6Records.billingItem.orderItem.order.id")
            .GetGlobalIpv6Records();
      default:
        return std::vector<datatypes::Network_Subnet_IpAddress_Global>{};
    }
  }

  Result<std::vector<std::string>> ListRouters(std::int64_t datacenter_id) override {
    auto routers = LocationService.Id(datacenter_id).GetHardwareRouters();
    if (!routers) return Fail(routers.error());
    std::vector<std::string> names;
    for (const auto& router : *routers) {
      // Routers without a host name are skipped, so the list can be shorter than the answer. The
      // API's order is kept.
      if (router.Hostname) names.push_back(*router.Hostname);
    }
    return names;
  }

  Result<std::vector<Rule>> ListSecurityGroupRules(std::int64_t group_id) override {
    return SecurityGroupService.Id(group_id).GetRules();
  }

  Result<std::vector<SecurityGroup>> ListSecurityGroups() override {
    return SecurityGroupService.GetAllObjects();
  }

  Result<std::vector<datatypes::Network_Subnet>> ListSubnets(const std::string& identifier,
                                                             const std::string& datacenter,
                                                             int version,
                                                             const std::string& subnet_type,
                                                             const std::string& network_space,
                                                             std::int64_t order_id) override {
    // The given arguments become filters that are sent in one request, so the selection is left to
    // the API and nothing is sorted out here afterwards.
    filter::Filters filters;
    AddFilterWhen(!identifier.empty(), filters,
                  filter::Path("subnets.networkIdentifier").Eq(identifier));
    AddFilterWhen(!datacenter.empty(), filters,
                  filter::Path("subnets.datacenter.name").Eq(datacenter));
    AddFilterWhen(version != 0, filters, filter::Path("subnets.version").Eq(version));
    // This filter is always present, with one of two meanings. An empty type excludes "GLOBAL_IP",
    // and a given type must match exactly, so passing "GLOBAL_IP" lists just those subnets. The
    // filter list is therefore never empty when Build is called below.
    filters.push_back(subnet_type.empty() ? filter::Path("subnets.subnetType").NotEq("GLOBAL_IP")
                                          : filter::Path("subnets.subnetType").Eq(subnet_type));
    AddFilterWhen(!network_space.empty(), filters,
                  filter::Path("subnets.networkVlan.networkSpace").Eq(network_space));
    AddFilterWhen(order_id != 0, filters,
                  filter::Path("subnets.billingItem.orderItem.order.id").Eq(order_id));
    return AccountService.Mask(kListSubnetsMask).Filter(filters.Build()).GetSubnets();
  }

  Result<std::vector<datatypes::Network_Vlan>> ListVlans(const std::string& datacenter,
                                                         std::int64_t vlan_number,
                                                         const std::string& name,
                                                         std::int64_t order_id) override {
    filter::Filters filters;
    AddFilterWhen(!datacenter.empty(), filters,
                  filter::Path("networkVlans.primaryRouter.datacenter.name").Eq(datacenter));
    // The API compares VLAN numbers as text.
    AddFilterWhen(vlan_number != 0, filters,
                  filter::Path("networkVlans.vlanNumber").Eq(std::to_string(vlan_number)));
    AddFilterWhen(!name.empty(), filters, filter::Path("networkVlans.name").Eq(name));
    AddFilterWhen(order_id != 0, filters,
                  filter::Path("networkVlans.billingItem.orderItem.order.id").Eq(order_id));
    auto account = AccountService.Mask(kListVlansMask);
    // Unlike in ListSubnets, all arguments can be absent here, and then the account's VLANs are
    // requested with no filter at all.
    if (!filters.empty()) account = account.Filter(filters.Build());
    return account.GetNetworkVlans();
  }

  Status RemoveSecurityGroupRule(std::int64_t group_id, std::int64_t rule_id) override {
    return RemoveSecurityGroupRules(group_id, {rule_id});
  }

  Status RemoveSecurityGroupRules(std::int64_t group_id,
                                  const std::vector<std::int64_t>& rule_ids) override {
    return Done(SecurityGroupService.Id(group_id).RemoveRules(rule_ids));
  }

  Result<Transaction> UnassignGlobalIP(std::int64_t global_ip_id) override {
    return GlobalIPService.Id(global_ip_id).Unroute();
  }

  // Not part of the interface: the id of the data centre of exactly this name.
  Result<std::int64_t> GetLocationId(const std::string& name) const {
    auto locations = LocationService.Mask("longName,id,name")
                         .Filter(filter::Build(filter::Path("name").Eq(name)))
                         .GetDatacenters();
    if (!locations) return Fail(locations.error());
    for (const auto& location : *locations) {
      // The name is compared again although the request already filters by it, so an answer with
      // other data centres can not yield a wrong id for an order. An entry without an id is passed
      // over, and an empty answer ends in the error below.
      if (location.Name == name && location.Id) return *location.Id;
    }
    return Fail(T("Invalid datacenter name specified."));
  }

  services::Network_Subnet SubnetService;
  services::Network_Vlan VlanService;
  services::Network_Subnet_IpAddress IPService;
  services::Network_Subnet_IpAddress_Global GlobalIPService;
  services::Product_Package PackageService;
  services::Product_Order OrderService;
  services::Account AccountService;
  services::Billing_Item BillingService;
  services::Location_Datacenter LocationService;
  services::Network_SecurityGroup SecurityGroupService;

 private:
  // Source of the items for both AddSubnet and AddVlan. The mask brings in the category, without
  // which CategoryCode returns empty text and no item could match by category.
  Result<std::vector<datatypes::Product_Item>> CatalogueItems() const {
    return PackageService.Id(kNetworkPackageId).Mask("itemCategory").GetItems();
  }

  Status CancelBillingItem(std::optional<std::int64_t> billing_id, std::string_view message,
                           std::int64_t id) const {
    // The message is a template whose {{.ID}} is filled with the id of the resource the user
    // named, not the billing id. With no billing id, the billing service is not called.
    if (!billing_id) return Fail(T(message, {{"ID", id}}));
    return Done(BillingService.Id(*billing_id).CancelService());
  }

  // The fields the add and edit rule templates share: each only when given.
  static Rule RuleTemplate(const std::string& remote_ip, std::int64_t remote_group_id,
                           const std::string& ether_type, std::int64_t port_max,
                           std::int64_t port_min, const std::string& protocol) {
    // Starts from a rule with nothing set, so what is not given stays unset instead of being sent
    // as 0 or empty text. Ports 0 and 0 thus leave both range fields unset, while 80 and 80 set
    // both to 80. The id and direction are left to the two callers.
    Rule rule;
    if (!ether_type.empty()) rule.Ethertype = ether_type;
    if (port_max != 0) rule.PortRangeMax = port_max;
    if (port_min != 0) rule.PortRangeMin = port_min;
    if (!protocol.empty()) rule.Protocol = protocol;
    if (!remote_ip.empty()) rule.RemoteIp = remote_ip;
    if (remote_group_id != 0) rule.RemoteGroupId = remote_group_id;
    return rule;
  }
};

}  // namespace

// The caller owns the manager and sees only the interface, whose virtual destructor lets it be
// deleted through that type.
std::unique_ptr<NetworkManager> NewNetworkManager(infra_api::session::Session& session) {
  return std::make_unique<networkManager>(session);
}

}  // namespace zt::infra_plugin::managers
