/*
 * Finds, orders, cancels and edits firewalls of two kinds: dedicated ones, which belong to a VLAN,
 * and standard ones, which belong to a server's network component. Each kind has its own service
 * and rule type, and the methods come in pairs or take a flag to choose. An order runs from the
 * catalogue item to its first price and then to the order service; a standard one first needs the
 * server's port speed, which is part of the item's name. A cancellation goes through the
 * firewall's billing item. Edited rules are converted to one common type and sent as an update
 * request.
 */
#include "infra_plugin/managers/firewall_manager.h"

#include <algorithm>

#include "infra_api/datatypes/records/Container_Product_Order_Network_Protection_Firewall.h"
#include "infra_api/datatypes/records/Container_Product_Order_Network_Protection_Firewall_Dedicated.h"
#include "infra_api/datatypes/records/Hardware.h"
#include "infra_api/datatypes/records/Network_Component.h"
#include "infra_api/datatypes/records/Network_Component_Firewall.h"
#include "infra_api/datatypes/records/Network_Component_Group.h"
#include "infra_api/datatypes/records/Network_Firewall_AccessControlList.h"
#include "infra_api/datatypes/records/Network_Firewall_Module_Context_Interface.h"
#include "infra_api/datatypes/records/Network_Vlan_Firewall.h"
#include "infra_api/datatypes/records/Product_Item_Price.h"
#include "infra_api/datatypes/records/Virtual_Guest.h"
#include "infra_api/datatypes/records/Virtual_Guest_Network_Component.h"
#include "infra_api/datatypes/value.h"
#include "infra_api/filter/filter.h"
#include "infra_plugin/cells/kit.h"
#include "infra_plugin/i18n/i18n.h"
#include "toolkit/text.h"

namespace zt::infra_plugin::managers {
namespace {

using i18n::T;
namespace filter = infra_api::filter;

// Shared by both rule getters, so VLAN and component rules are requested with the same fields.
constexpr std::string_view kRulesMask =
    "orderValue,action,destinationIpAddress,destinationIpSubnetMask,protocol,"
    "destinationPortRangeStart,destinationPortRangeEnd,sourceIpAddress,sourceIpSubnetMask,"
    "version,notes";

// The two rule types have the same field names but are separate types, so one template serves
// both. Rules keep their order, and an empty list gives an empty list. A field not copied here is
// missing from the update request, so a new rule field needs a line of its own.
template <class Rule>
std::vector<datatypes::Network_Firewall_Update_Request_Rule> ToUpdateRules(
    const std::vector<Rule>& rules) {
  std::vector<datatypes::Network_Firewall_Update_Request_Rule> converted;
  converted.reserve(rules.size());
  for (const Rule& rule : rules) {
    datatypes::Network_Firewall_Update_Request_Rule update;
    update.Action = rule.Action;
    update.DestinationIpAddress = rule.DestinationIpAddress;
    update.DestinationIpCidr = rule.DestinationIpCidr;
    update.DestinationIpSubnetMask = rule.DestinationIpSubnetMask;
    update.DestinationPortRangeEnd = rule.DestinationPortRangeEnd;
    update.DestinationPortRangeStart = rule.DestinationPortRangeStart;
    update.Notes = rule.Notes;
    update.OrderValue = rule.OrderValue;
    update.Protocol = rule.Protocol;
    update.SourceIpAddress = rule.SourceIpAddress;
    update.SourceIpCidr = rule.SourceIpCidr;
    update.SourceIpSubnetMask = rule.SourceIpSubnetMask;
    update.Version = rule.Version;
    converted.push_back(std::move(update));
  }
  return converted;
}

// The first price of the first item, which both orders buy; an item without one is refused
// before anything is ordered.
Result<datatypes::Product_Item_Price> FirstPrice(
    const std::vector<datatypes::Product_Item>& items) {
  if (items.empty()) return Fail(Error(T("Failed to find product package for this firewall.")));
  const auto& prices = items.front().Prices;
  // The empty test has to come first, as front() on an empty list is undefined.
  if (prices.empty() || !prices.front().Id) {
    return Fail(Error(T("The first item of the firewall package has no price.")));
  }
  // Only the id is carried over, so the order refers to the price without repeating its other
  // details.
  datatypes::Product_Item_Price price;
  price.Id = prices.front().Id;
  return price;
}

}  // namespace

std::vector<datatypes::Network_Firewall_Update_Request_Rule> ComponentRulesToUpdateRequestRules(
    const std::vector<datatypes::Network_Component_Firewall_Rule>& rules) {
  return ToUpdateRules(rules);
}
std::vector<datatypes::Network_Firewall_Update_Request_Rule> VlanRulesToUpdateRequestRules(
    const std::vector<datatypes::Network_Vlan_Firewall_Rule>& rules) {
  return ToUpdateRules(rules);
}

// All nine services are made from the same session.
firewallManager::firewallManager(infra_api::session::Session& session)
    : VlanFirewallService(infra_api::services::GetNetworkVlanFirewallService(session)),
      ComponentFirewallService(infra_api::services::GetNetworkComponentFirewallService(session)),
      AccountService(infra_api::services::GetAccountService(session)),
      PackageService(infra_api::services::GetProductPackageService(session)),
      UpdateService(infra_api::services::GetNetworkFirewallUpdateRequestService(session)),
      BillingService(infra_api::services::GetBillingItemService(session)),
      VirtualGuestService(infra_api::services::GetVirtualGuestService(session)),
      HardwareService(infra_api::services::GetHardwareServerService(session)),
      OrderService(infra_api::services::GetProductOrderService(session)) {}

// The caller owns the manager and sees it only through the interface.
std::unique_ptr<FirewallManager> NewFirewallManager(infra_api::session::Session& session) {
  return std::make_unique<firewallManager>(session);
}

Result<std::vector<datatypes::Network_Vlan>> firewallManager::GetFirewalls() {
  // The mask has to name each field that HasFirewall reads; one left out could look empty and make
  // a protected VLAN drop out of the result.
  auto vlans = AccountService
                   .Mask(
                       "firewallNetworkComponents,networkVlanFirewall,dedicatedFirewallFlag,"
                       "firewallGuestNetworkComponents,firewallInterfaces,firewallRules,"
                       "highAvailabilityFirewallFlag")
                   .GetNetworkVlans();
  if (!vlans) return Fail(vlans.error());
  std::vector<datatypes::Network_Vlan> kept;
  for (auto& vlan : *vlans) {
    // Moving is fine here because the fetched list is local and is not read again.
    if (HasFirewall(vlan)) kept.push_back(std::move(vlan));
  }
  return kept;
}

// One of five signs is enough: a dedicated count above 0, the high availability flag, or a
// non-empty list of interfaces, network components or guest components. A flag that is absent
// counts as no firewall.
bool firewallManager::HasFirewall(const datatypes::Network_Vlan& vlan) {
  return vlan.DedicatedFirewallFlag.value_or(0) > 0 ||
         vlan.HighAvailabilityFirewallFlag.value_or(false) || !vlan.FirewallInterfaces.empty() ||
         !vlan.FirewallNetworkComponents.empty() || !vlan.FirewallGuestNetworkComponents.empty();
}

// Returns the speed that GetStandardPackage puts into the item name. For a virtual server it is
// the primary component's speed; for hardware it is the fastest single component or the fastest
// group, whichever is higher. A speed of 0 means nothing usable was found and becomes an error.
Result<std::int64_t> firewallManager::GetFirewallPortSpeed(std::int64_t server_id,
                                                           bool is_virtual) {
  std::int64_t speed = 0;
  if (is_virtual) {
    auto guest =
        VirtualGuestService.Id(server_id).Mask("primaryNetworkComponent.maxSpeed").GetObject();
    if (!guest) return Fail(guest.error());
    // A missing component or speed leaves 0, which the test at the end turns into the error.
    if (guest->PrimaryNetworkComponent) {
      speed = guest->PrimaryNetworkComponent->MaxSpeed.value_or(0);
    }
  } else {
    auto components = HardwareService.Id(server_id)
                          .Mask("id,maxSpeed,networkComponentGroup.networkComponents")
                          .GetFrontendNetworkComponents();
    if (!components) return Fail(components.error());
    std::int64_t top_single = 0;
    std::int64_t top_group = 0;
    for (const auto& component : *components) {
      // A grouped component counts with the sum of its group's members, not with its own speed.
      // With one single component of 100 and a group of two at 1000 each, the result is 2000.
      // Components of the same group give the same sum, and taking the maximum keeps it from being
      // counted twice.
      if (component.NetworkComponentGroup) {
        std::int64_t sum = 0;
        for (const auto& member : component.NetworkComponentGroup->NetworkComponents) {
          sum += member.MaxSpeed.value_or(0);
        }
        top_group = std::max(top_group, sum);
      } else {
        top_single = std::max(top_single, component.MaxSpeed.value_or(0));
      }
    }
    speed = std::max(top_single, top_group);
  }
  if (speed == 0) return Fail(Error(T("Unable to find network port speed for this device.")));
  return speed;
}

Result<std::vector<datatypes::Product_Item>> firewallManager::GetStandardPackage(
    std::int64_t server_id, bool is_virtual) {
  auto speed = GetFirewallPortSpeed(server_id, is_virtual);
  if (!speed) return Fail(speed.error());
  // The text has to equal the catalogue description: a speed of 100 looks for "100Mbps Hardware
  // Firewall". A speed for which no such item exists gives an empty list, which FirstPrice
  // refuses.
  std::string name = std::to_string(*speed) + "Mbps Hardware Firewall";
  // The orders name the same package 0 as their PackageId, so the price found belongs to the
  // package ordered.
  return PackageService.Id(0)
      .Filter(filter::Build(filter::Path("items.description").Eq(name)))
      .GetItems();
}

Result<std::vector<datatypes::Product_Item>> firewallManager::GetDedicatedPackage(
    bool high_availability) {
  // These texts are matched against the item description as well, so they must follow the
  // catalogue's wording exactly.
  std::string name =
      high_availability ? "Hardware Firewall (High Availability)" : "Hardware Firewall (Dedicated)";
  return PackageService.Id(0)
      .Filter(filter::Build(filter::Path("items.description").Eq(name)))
      .GetItems();
}

// Each step that can fail comes before PlaceOrder, so a missing item or price ends the method with
// nothing ordered.
Result<datatypes::Container_Product_Order_Receipt> firewallManager::AddVlanFirewall(
    std::int64_t vlan_id, bool high_availability) {
  auto items = GetDedicatedPackage(high_availability);
  if (!items) return Fail(items.error());
  auto price = FirstPrice(*items);
  if (!price) return Fail(price.error());
  datatypes::Container_Product_Order_Network_Protection_Firewall_Dedicated order;
  order.ComplexType = "Skarneth_Container_Product_Order_Network_Protection_Firewall_Dedicated";
  order.Quantity = 1;
  order.PackageId = 0;
  order.Prices.push_back(std::move(*price));
  order.VlanId = vlan_id;
  // The value is built from the address of the local order, which lives until the call has
  // returned.
  return OrderService.PlaceOrder(datatypes::Value(&order), false);
}

// The server kind matters twice: it decides where the port speed is read and which list of the
// order receives the id. Passing the wrong kind would look up the id among the other sort of
// server.
Result<datatypes::Container_Product_Order_Receipt> firewallManager::AddStandardFirewall(
    std::int64_t server_id, bool is_virtual) {
  auto items = GetStandardPackage(server_id, is_virtual);
  if (!items) return Fail(items.error());
  auto price = FirstPrice(*items);
  if (!price) return Fail(price.error());
  datatypes::Container_Product_Order_Network_Protection_Firewall order;
  order.ComplexType = "Skarneth_Container_Product_Order_Network_Protection_Firewall";
  order.Quantity = 1;
  order.PackageId = 0;
  order.Prices.push_back(std::move(*price));
  // The server is named by a new record holding just its id, in the one list that fits its kind;
  // the other list stays empty.
  if (is_virtual) {
    datatypes::Virtual_Guest guest;
    guest.Id = server_id;
    order.VirtualGuests.push_back(std::move(guest));
  } else {
    datatypes::Hardware hardware;
    hardware.Id = server_id;
    order.Hardware.push_back(std::move(hardware));
  }
  return OrderService.PlaceOrder(datatypes::Value(&order), false);
}

// A firewall without a billing item is no error here: the result is then an empty item, and
// callers must test its Id, as CancelFirewall does. The flag picks the service, since the id alone
// does not tell the kind.
Result<datatypes::Billing_Item> firewallManager::GetFirewallBillingItem(std::int64_t firewall_id,
                                                                        bool dedicated) {
  constexpr std::string_view kMask = "id,billingItem.id";
  if (dedicated) {
    auto firewall = VlanFirewallService.Id(firewall_id).Mask(kMask).GetObject();
    if (!firewall) return Fail(firewall.error());
    return firewall->BillingItem ? *firewall->BillingItem : datatypes::Billing_Item();
  }
  auto firewall = ComponentFirewallService.Id(firewall_id).Mask(kMask).GetObject();
  if (!firewall) return Fail(firewall.error());
  return firewall->BillingItem ? *firewall->BillingItem : datatypes::Billing_Item();
}

Status firewallManager::CancelFirewall(std::int64_t firewall_id, bool dedicated) {
  auto item = GetFirewallBillingItem(firewall_id, dedicated);
  if (!item) return Fail(item.error());
  // Catches the empty item from GetFirewallBillingItem, so no cancellation is sent without an id.
  if (!item->Id) {
    return Fail(
        Error(T("Failed to find billing item for firewall: {{.ID}}.", {{"ID", firewall_id}})));
  }
  // The id used is the billing item's, not the firewall's.
  auto cancelled = BillingService.Id(*item->Id).CancelService();
  if (!cancelled) return Fail(cancelled.error());
  return {};
}

Result<std::vector<datatypes::Network_Vlan_Firewall_Rule>>
firewallManager::GetDedicatedFirewallRules(std::int64_t firewall_id) {
  return VlanFirewallService.Id(firewall_id).Mask(kRulesMask).GetRules();
}

Result<std::vector<datatypes::Network_Component_Firewall_Rule>>
firewallManager::GetStandardFirewallRules(std::int64_t firewall_id) {
  return ComponentFirewallService.Id(firewall_id).Mask(kRulesMask).GetRules();
}

// The update request is addressed to an access control list, not to the firewall, so the list's id
// is looked up through the firewall's VLAN first.
Result<datatypes::Network_Firewall_Update_Request> firewallManager::EditDedicatedFirewallRules(
    std::int64_t firewall_id, const std::vector<datatypes::Network_Vlan_Firewall_Rule>& rules) {
  auto firewall = VlanFirewallService.Id(firewall_id)
                      .Mask("networkVlan.firewallInterfaces.firewallContextAccessControlLists")
                      .GetObject();
  if (!firewall) return Fail(firewall.error());
  // The last inbound list of an interface other than "inside" wins; 0 when there is none.
  std::int64_t list_id = 0;
  if (firewall->NetworkVlan) {
    for (const auto& interface : firewall->NetworkVlan->FirewallInterfaces) {
      // With list 5 on "inside" and lists 7 (in) and 8 (out) on "outside", the result is 7: the
      // first interface is skipped, and so is the outbound list. A list without an id leaves an
      // earlier find in place.
      if (interface.Name == "inside") continue;
      for (const auto& list : interface.FirewallContextAccessControlLists) {
        if (list.Direction == "out") continue;
        if (list.Id) list_id = *list.Id;
      }
    }
  }
  datatypes::Network_Firewall_Update_Request request;
  request.FirewallContextAccessControlListId = list_id;
  request.Rules = VlanRulesToUpdateRequestRules(rules);
  return UpdateService.CreateObject(request);
}

Result<datatypes::Network_Firewall_Update_Request> firewallManager::EditStandardFirewallRules(
    std::int64_t firewall_id,
    const std::vector<datatypes::Network_Component_Firewall_Rule>& rules) {
  datatypes::Network_Firewall_Update_Request request;
  // No lookup is needed for this kind, as the request takes the component firewall's own id.
  request.NetworkComponentFirewallId = firewall_id;
  request.Rules = ComponentRulesToUpdateRequestRules(rules);
  return UpdateService.CreateObject(request);
}

// Splits a typed id such as "vlan:123" into the type "vlan" and the number 123. The type tells
// callers which kind of firewall the number belongs to.
Result<FirewallID> firewallManager::ParseFirewallID(const std::string& text) {
  // Shared by the two failures that concern the form: a wrong number of parts and a number that
  // cannot be resolved. The message quotes the whole text as typed.
  auto invalid_id = [&] {
    return Fail(
        Error(T("Invalid ID {{.ID}}: ID should be of the form xxx:yyy, xxx is the type of "
                "the firewall, yyy is the positive integer ID.",
                {{"ID", text}})));
  };
  std::vector<std::string> parts = toolkit::Split(text, ":");
  // "123" has one part and "vs:1:2" has three, so both are refused here, before parts[0] and
  // parts[1] are read.
  if (parts.size() != 2) return invalid_id();
  // The comparison is case-sensitive, so "VLAN" is refused. It comes before the number is looked
  // at, so a text wrong in both parts gets the message about the type.
  if (parts[0] != "vs" && parts[0] != "vlan" && parts[0] != "server") {
    return Fail(
        Error(T("Invalid firewall type {{.Type}}: firewall type should be either vlan, vs "
                "or server.",
                {{"Type", parts[0]}})));
  }
  // The same resolver serves all three types, and its own error is replaced by the message about
  // the form.
  auto id = cells::ResolveVirtualGuestId(parts[1]);
  if (!id) return invalid_id();
  return FirewallID{parts[0], *id};
}

}  // namespace zt::infra_plugin::managers
