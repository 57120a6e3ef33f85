/*
 * Manages IPSEC tunnel contexts: their subnets, address translations, settings, order and
 * cancellation. Contexts are looked up through the account service, while changes go to the
 * context service by id. The edits of a context or a translation read the record first, lay the
 * given values over it and send it back whole, so they depend on the lookups here. Subnet and
 * translation changes don't apply the configuration to the device; that takes a separate call of
 * ApplyConfiguration.
 */
#include "infra_plugin/managers/ipsec_manager.h"

#include "infra_api/datatypes/records/Billing_Item.h"
#include "infra_api/datatypes/records/Container_Product_Order_Network_Tunnel_Ipsec.h"
#include "infra_api/datatypes/records/Network_Customer_Subnet_IpAddress.h"
#include "infra_api/datatypes/records/Network_Subnet_IpAddress.h"
#include "infra_api/datatypes/records/Product_Item.h"
#include "infra_api/datatypes/records/Product_Item_Price.h"
#include "infra_api/datatypes/undeclared.h"
#include "infra_api/datatypes/value.h"
#include "infra_api/filter/filter.h"
#include "infra_plugin/i18n/i18n.h"
#include "infra_plugin/managers/kit.h"
#include "infra_plugin/managers/storage_orders.h"

namespace zt::infra_plugin::managers {
namespace {

using datatypes::Network_Tunnel_Module_Context;
using datatypes::Network_Tunnel_Module_Context_Address_Translation;
using i18n::T;
namespace filter = infra_api::filter;

// An empty text means "not given" and keeps the value that was read, so a field can't be emptied
// this way.
void SetText(datatypes::Optional<std::string>& field, const std::string& value) {
  if (!value.empty()) field = value;
}
// As with SetText, 0 stands for "not given": a key life of 3600 read from the API stays 3600 when
// the setting is 0.
void SetNumber(datatypes::Optional<std::int64_t>& field, std::int64_t value) {
  if (value != 0) field = value;
}

}  // namespace

ipsecManager::ipsecManager(infra_api::session::Session& session)
    : AccountService(infra_api::services::GetAccountService(session)),
      ContextService(infra_api::services::GetNetworkTunnelModuleContextService(session)),
      RemoteSubnetService(infra_api::services::GetNetworkCustomerSubnetService(session)),
      PackageService(infra_api::services::GetProductPackageService(session)),
      LocationService(infra_api::services::GetLocationDatacenterService(session)),
      OrderService(infra_api::services::GetProductOrderService(session)),
      BillingService(infra_api::services::GetBillingItemService(session)) {}

std::unique_ptr<IPSECManager> NewIPSECManager(infra_api::session::Session& session) {
  return std::make_unique<ipsecManager>(session);
}

Status ipsecManager::AddInternalSubnet(std::int64_t context_id, std::int64_t subnet_id) {
  return Done(ContextService.Id(context_id).AddPrivateSubnetToNetworkTunnel(subnet_id));
}
Status ipsecManager::AddRemoteSubnet(std::int64_t context_id, std::int64_t subnet_id) {
  return Done(ContextService.Id(context_id).AddCustomerSubnetToNetworkTunnel(subnet_id));
}
Status ipsecManager::AddServiceSubnet(std::int64_t context_id, std::int64_t subnet_id) {
  return Done(ContextService.Id(context_id).AddServiceSubnetToNetworkTunnel(subnet_id));
}
Status ipsecManager::RemoveInternalSubnet(std::int64_t context_id, std::int64_t subnet_id) {
  return Done(ContextService.Id(context_id).RemovePrivateSubnetFromNetworkTunnel(subnet_id));
}
Status ipsecManager::RemoveRemoteSubnet(std::int64_t context_id, std::int64_t subnet_id) {
  return Done(ContextService.Id(context_id).RemoveCustomerSubnetFromNetworkTunnel(subnet_id));
}
// Has the same effect as RemoveRemoteSubnet: the subnet is detached from the context, and no
// request goes to the remote subnet service to delete its record.
Status ipsecManager::DeleteRemoteSubnet(std::int64_t context_id, std::int64_t subnet_id) {
  return RemoveRemoteSubnet(context_id, subnet_id);
}
Status ipsecManager::RemoveServiceSubnet(std::int64_t context_id, std::int64_t subnet_id) {
  return Done(ContextService.Id(context_id).RemoveServiceSubnetFromNetworkTunnel(subnet_id));
}
Status ipsecManager::RemoveTranslation(std::int64_t context_id, std::int64_t translation_id) {
  return Done(ContextService.Id(context_id).DeleteAddressTranslation(translation_id));
}
// No other method here calls this, so a caller that changes subnets, translations or settings has
// to call it afterwards to have the configuration applied to the device.
Status ipsecManager::ApplyConfiguration(std::int64_t context_id) {
  return Done(ContextService.Id(context_id).ApplyConfigurationsToDevice());
}

// Searches the contexts of the account with a filter on the id instead of asking the context
// service. An unknown id therefore comes back as an empty list, not as a failed request, and is
// turned into an error here: for id 42 the text ends with "42". An empty mask selects the default
// one.
Result<Network_Tunnel_Module_Context> ipsecManager::GetTunnelContext(std::int64_t context_id,
                                                                     const std::string& mask) {
  auto contexts =
      AccountService.Mask(mask.empty() ? kDefaultTunnelContextMask : std::string_view(mask))
          .Filter(filter::Build(filter::Path("networkTunnelContexts.id").Eq(context_id)))
          .GetNetworkTunnelContexts();
  if (!contexts) return Fail(contexts.error());
  if (contexts->empty()) {
    return Fail(
        Error(T("Skarneth_Exception_ObjectNotFound: Unable to find object with id "
                "{{.ContextID}}",
                {{"ContextID", context_id}})));
  }
  return std::move(contexts->front());
}

Result<std::vector<Network_Tunnel_Module_Context>> ipsecManager::GetTunnelContexts(
    std::int64_t order_id, const std::string& mask) {
  auto account =
      AccountService.Mask(mask.empty() ? kDefaultTunnelContextMask : std::string_view(mask));
  // Order id 0 sets no filter and lists the contexts of the whole account; any other value keeps
  // those whose billing item leads back to that order.
  if (order_id != 0) {
    account = account.Filter(filter::Build(
        filter::Path("networkTunnelContexts.billingItem.orderItem.order.id").Eq(order_id)));
  }
  return account.GetNetworkTunnelContexts();
}

// Creates the subnet record for the account without tying it to a tunnel. The id in the returned
// record is what AddRemoteSubnet needs to attach it to a context.
Result<datatypes::Network_Customer_Subnet> ipsecManager::CreateRemoteSubnet(
    std::int64_t account_id, const std::string& network_identifier, std::int64_t cidr) {
  datatypes::Network_Customer_Subnet subnet;
  subnet.AccountId = account_id;
  subnet.Cidr = cidr;
  subnet.NetworkIdentifier = network_identifier;
  return RemoteSubnetService.CreateObject(subnet);
}

// The static address is the internal side of the translation and the remote address the customer
// side. All three texts are set even when empty, unlike in UpdateTranslation, where an empty one
// means no change.
Result<Network_Tunnel_Module_Context_Address_Translation> ipsecManager::CreateTranslation(
    std::int64_t context_id, const std::string& static_ip, const std::string& remote_ip,
    const std::string& notes) {
  Network_Tunnel_Module_Context_Address_Translation translation;
  translation.InternalIpAddress = static_ip;
  translation.CustomerIpAddress = remote_ip;
  translation.Notes = notes;
  return ContextService.Id(context_id).CreateAddressTranslation(translation);
}

// Reads the translations as part of their context, with a mask for the two address records. Each
// record's address is copied into the plain text field, so callers find it there and needn't look
// at the records. A context without translations gives an empty list, an unknown context an error.
Result<std::vector<Network_Tunnel_Module_Context_Address_Translation>>
ipsecManager::GetTranslations(std::int64_t context_id) {
  auto context = GetTunnelContext(
      context_id, "addressTranslations[customerIpAddressRecord,internalIpAddressRecord]");
  if (!context) return Fail(context.error());
  std::vector<Network_Tunnel_Module_Context_Address_Translation> translations =
      std::move(context->AddressTranslations);
  for (auto& translation : translations) {
    // A translation without its address record keeps the text the API sent.
    if (translation.CustomerIpAddressRecord && translation.CustomerIpAddressRecord->IpAddress) {
      translation.CustomerIpAddress = translation.CustomerIpAddressRecord->IpAddress;
    }
    if (translation.InternalIpAddressRecord && translation.InternalIpAddressRecord->IpAddress) {
      translation.InternalIpAddress = translation.InternalIpAddressRecord->IpAddress;
    }
    // UpdateTranslation sends back a translation obtained from here; without these resets the
    // nested address records would go along with it, still holding the old addresses.
    translation.CustomerIpAddressRecord.reset();
    translation.InternalIpAddressRecord.reset();
  }
  return translations;
}

// Fetches all translations of the context and picks the one with this id, so each call costs a
// full read. A translation that belongs to another context counts as not found.
Result<Network_Tunnel_Module_Context_Address_Translation> ipsecManager::GetTranslation(
    std::int64_t context_id, std::int64_t translation_id) {
  auto translations = GetTranslations(context_id);
  if (!translations) return Fail(translations.error());
  for (auto& translation : *translations) {
    if (translation.Id == translation_id) return std::move(translation);
  }
  return Fail(
      Error(T("Skarneth_Exception_ObjectNotFound: Unable to find object with id "
              "{{.TranslationID}}",
              {{"TranslationID", translation_id}})));
}

Result<Network_Tunnel_Module_Context_Address_Translation> ipsecManager::UpdateTranslation(
    std::int64_t context_id, std::int64_t translation_id, const std::string& static_ip,
    const std::string& remote_ip, const std::string& note) {
  // Sent back whole: members the records lack go back as read.
  datatypes::KeepUndeclaredMembers keep;
  // The guard above is declared ahead of this read and lives until the method returns, so it
  // covers both the read and the edit. Moving it below the read would leave the read outside it.
  auto translation = GetTranslation(context_id, translation_id);
  if (!translation) return Fail(translation.error());
  if (!static_ip.empty()) {
    translation->InternalIpAddress = static_ip;
    // The id that was read belongs to the old address. Left in place, it would be sent next to the
    // new text and the two would contradict each other; the same holds for the customer side
    // below.
    translation->InternalIpAddressId.reset();
  }
  if (!remote_ip.empty()) {
    translation->CustomerIpAddress = remote_ip;
    translation->CustomerIpAddressId.reset();
  }
  SetText(translation->Notes, note);
  return ContextService.EditAddressTranslation(*translation);
}

// Overlays the settings on the context as read with the default mask. With only FriendlyName set
// to "office", that one field changes and the peer, key and both phases go back with the values
// read.
Result<Network_Tunnel_Module_Context> ipsecManager::UpdateTunnelContext(
    std::int64_t context_id, const TunnelSettings& settings) {
  // Sent back whole: members the records lack go back as read.
  datatypes::KeepUndeclaredMembers keep;
  auto context = GetTunnelContext(context_id, "");
  if (!context) return Fail(context.error());
  SetText(context->FriendlyName, settings.FriendlyName);
  SetText(context->CustomerPeerIpAddress, settings.RemotePeer);
  SetText(context->PresharedKey, settings.PresharedKey);
  SetText(context->PhaseOneAuthentication, settings.PhaseOneAuthentication);
  SetText(context->PhaseOneEncryption, settings.PhaseOneEncryption);
  SetNumber(context->PhaseOneDiffieHellmanGroup, settings.PhaseOneDiffieHellmanGroup);
  SetNumber(context->PhaseOneKeylife, settings.PhaseOneKeylife);
  SetText(context->PhaseTwoAuthentication, settings.PhaseTwoAuthentication);
  SetText(context->PhaseTwoEncryption, settings.PhaseTwoEncryption);
  SetNumber(context->PhaseTwoDiffieHellmanGroup, settings.PhaseTwoDiffieHellmanGroup);
  SetNumber(context->PhaseTwoPerfectForwardSecrecy, settings.PhaseTwoPerfectForwardSecrecy);
  SetNumber(context->PhaseTwoKeylife, settings.PhaseTwoKeylife);
  auto edited = ContextService.Id(context_id).EditObject(*context);
  if (!edited) return Fail(edited.error());
  // This is the record merged above, not a fresh read; the answer to the edit is only checked for
  // an error.
  return context;
}

// Orders one tunnel with the first price of the first "network_tunnel" item in package 0. A failed
// lookup, an empty item list or a missing price ends the method before an order is placed.
Result<datatypes::Container_Product_Order_Receipt> ipsecManager::OrderTunnelContext(
    const std::string& datacenter) {
  auto items = PackageService.Id(0)
                   .Filter(filter::Build(
                       filter::Path("items.itemCategory.categoryCode").Eq("network_tunnel")))
                   .GetItems();
  if (!items) return Fail(items.error());
  if (items->empty()) return Fail(Error(T("Failed to find product package for this IPSEC.")));
  // The price is checked before the location, so nothing is looked up for an order that
  // could not be placed.
  const auto& prices = items->front().Prices;
  if (prices.empty() || !prices.front().Id) {
    return Fail(Error(T("The first item of the IPSEC package has no price.")));
  }
  auto location = GetLocationId(LocationService, datacenter);
  if (!location) return Fail(location.error());
  datatypes::Container_Product_Order_Network_Tunnel_Ipsec order;
  order.PackageId = 0;
  // The order holds the location as text, so the numeric id found for the datacenter is converted:
  // 1234 becomes "1234".
  order.Location = std::to_string(*location);
  order.Quantity = 1;
  datatypes::Product_Item_Price price;
  // Only the id of the price goes into the order, not the whole record. The reference prices
  // points into items, which must therefore stay alive and unchanged up to here.
  price.Id = prices.front().Id;
  order.Prices.push_back(std::move(price));
  return OrderService.PlaceOrder(datatypes::Value(&order), false);
}

// A tunnel is cancelled through its billing item, so the context is read first with a mask of just
// the two ids. An unknown context and one without a billing item id both end in an error, and no
// cancellation is sent.
Status ipsecManager::CancelTunnelContext(std::int64_t context_id, bool immediate,
                                         const std::string& reason) {
  auto context = GetTunnelContext(context_id, "id,billingItem.id");
  if (!context) return Fail(context.error());
  if (!context->BillingItem || !context->BillingItem->Id) {
    return Fail(Error(T("No billing item is found to cancel.")));
  }
  return Done(BillingService.Id(*context->BillingItem->Id)
                  .CancelItem(immediate, true, reason, std::string()));
}

}  // namespace zt::infra_plugin::managers
