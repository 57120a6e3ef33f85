// The firewall manager: the API side of the firewall commands, for both kinds of hardware
// firewall: a dedicated one protects a whole VLAN (the API's VLAN firewall), a standard one
// one server's network component (the API's component firewall). It prints nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "infra_api/datatypes/records/Billing_Item.h"
#include "infra_api/datatypes/records/Container_Product_Order_Receipt.h"
#include "infra_api/datatypes/records/Network_Component_Firewall_Rule.h"
#include "infra_api/datatypes/records/Network_Firewall_Update_Request.h"
#include "infra_api/datatypes/records/Network_Firewall_Update_Request_Rule.h"
#include "infra_api/datatypes/records/Network_Vlan.h"
#include "infra_api/datatypes/records/Network_Vlan_Firewall_Rule.h"
#include "infra_api/datatypes/records/Product_Item.h"
#include "infra_api/services/account.h"
#include "infra_api/services/billing.h"
#include "infra_api/services/hardware.h"
#include "infra_api/services/network.h"
#include "infra_api/services/product.h"
#include "infra_api/services/virtual.h"
#include "toolkit/error.h"

namespace zt::infra_plugin::managers {

namespace datatypes = infra_api::datatypes;

// What ParseFirewallID read: "vlan", "vs" or "server", and the id.
struct FirewallID {
  std::string Type;
  // Starts at 0, so a FirewallID built without a parse carries 0 with an empty Type, not an
  // indeterminate number.
  std::int64_t Id = 0;
};

// Callers work through this abstract type and get an instance from NewFirewallManager. Each
// operation but the destructor is pure virtual, so one added here must also be overridden in
// firewallManager, or that class turns abstract and can no longer be created.
class FirewallManager {
 public:
  // Must stay virtual: the factory hands out a unique_ptr to this base, and deleting the concrete
  // manager through it would otherwise be undefined behaviour.
  virtual ~FirewallManager() = default;

  // A bare integer does not tell a virtual server from a hardware one, so the caller has to pass
  // the matching is_virtual with the id. GetFirewallPortSpeed and GetStandardPackage take the same
  // pair.
  virtual Result<datatypes::Container_Product_Order_Receipt> AddStandardFirewall(
      std::int64_t server_id, bool is_virtual) = 0;
  virtual Result<datatypes::Container_Product_Order_Receipt> AddVlanFirewall(
      std::int64_t vlan_id, bool high_availability) = 0;
  // Takes the id of the firewall, not of its billing item; dedicated says which of the two
  // firewall kinds the id belongs to, as in GetFirewallBillingItem.
  virtual Status CancelFirewall(std::int64_t firewall_id, bool dedicated) = 0;
  // Success yields the update request, not the resulting rules; GetDedicatedFirewallRules is the
  // call that reads rules back. The rule type differs from that of the standard edit, so handing
  // over the wrong kind of list does not compile.
  virtual Result<datatypes::Network_Firewall_Update_Request> EditDedicatedFirewallRules(
      std::int64_t firewall_id,
      const std::vector<datatypes::Network_Vlan_Firewall_Rule>& rules) = 0;
  virtual Result<datatypes::Network_Firewall_Update_Request> EditStandardFirewallRules(
      std::int64_t firewall_id,
      const std::vector<datatypes::Network_Component_Firewall_Rule>& rules) = 0;
  virtual Result<std::vector<datatypes::Network_Vlan_Firewall_Rule>> GetDedicatedFirewallRules(
      std::int64_t firewall_id) = 0;
  // Needs no server, unlike GetStandardPackage. The result is a list, so a caller has to deal with
  // an empty one before it takes an item.
  virtual Result<std::vector<datatypes::Product_Item>> GetDedicatedPackage(
      bool high_availability) = 0;
  virtual Result<datatypes::Billing_Item> GetFirewallBillingItem(std::int64_t firewall_id,
                                                                 bool dedicated) = 0;
  // In Mbps; 0 is an error.
  virtual Result<std::int64_t> GetFirewallPortSpeed(std::int64_t server_id, bool is_virtual) = 0;
  // The account's VLANs that carry any firewall.
  virtual Result<std::vector<datatypes::Network_Vlan>> GetFirewalls() = 0;
  virtual Result<std::vector<datatypes::Network_Component_Firewall_Rule>> GetStandardFirewallRules(
      std::int64_t firewall_id) = 0;
  virtual Result<std::vector<datatypes::Product_Item>> GetStandardPackage(std::int64_t server_id,
                                                                          bool is_virtual) = 0;
  // Returns a plain bool, so there is no way to report a failure here; the caller supplies the
  // VLAN record itself, not an id.
  virtual bool HasFirewall(const datatypes::Network_Vlan& vlan) = 0;
  // The text carries both kind and id. Check the Result before using either field, because text
  // that cannot be read has no FirewallID to give.
  virtual Result<FirewallID> ParseFirewallID(const std::string& text) = 0;
};

// The update request's rules: the shared fields of each rule, nothing of its identity.
std::vector<datatypes::Network_Firewall_Update_Request_Rule> ComponentRulesToUpdateRequestRules(
    const std::vector<datatypes::Network_Component_Firewall_Rule>& rules);
// The two rule records are unrelated types, hence two functions, but both produce the same request
// rule type, so one kind of update request can carry either.
std::vector<datatypes::Network_Firewall_Update_Request_Rule> VlanRulesToUpdateRequestRules(
    const std::vector<datatypes::Network_Vlan_Firewall_Rule>& rules);

// The name differs from the interface only in the case of its first letter. Its service members
// are public, yet code that holds a FirewallManager pointer cannot reach them.
class firewallManager : public FirewallManager {
 public:
  // Borrows the session by reference and does not own it; explicit keeps a Session from silently
  // converting into a manager.
  explicit firewallManager(infra_api::session::Session& session);

  Result<datatypes::Container_Product_Order_Receipt> AddStandardFirewall(std::int64_t server_id,
                                                                         bool is_virtual) override;
  Result<datatypes::Container_Product_Order_Receipt> AddVlanFirewall(
      std::int64_t vlan_id, bool high_availability) override;
  Status CancelFirewall(std::int64_t firewall_id, bool dedicated) override;
  Result<datatypes::Network_Firewall_Update_Request> EditDedicatedFirewallRules(
      std::int64_t firewall_id,
      const std::vector<datatypes::Network_Vlan_Firewall_Rule>& rules) override;
  Result<datatypes::Network_Firewall_Update_Request> EditStandardFirewallRules(
      std::int64_t firewall_id,
      const std::vector<datatypes::Network_Component_Firewall_Rule>& rules) override;
  Result<std::vector<datatypes::Network_Vlan_Firewall_Rule>> GetDedicatedFirewallRules(
      std::int64_t firewall_id) override;
  Result<std::vector<datatypes::Product_Item>> GetDedicatedPackage(bool high_availability) override;
  Result<datatypes::Billing_Item> GetFirewallBillingItem(std::int64_t firewall_id,
                                                         bool dedicated) override;
  Result<std::int64_t> GetFirewallPortSpeed(std::int64_t server_id, bool is_virtual) override;
  Result<std::vector<datatypes::Network_Vlan>> GetFirewalls() override;
  Result<std::vector<datatypes::Network_Component_Firewall_Rule>> GetStandardFirewallRules(
      std::int64_t firewall_id) override;
  Result<std::vector<datatypes::Product_Item>> GetStandardPackage(std::int64_t server_id,
                                                                  bool is_virtual) override;
  bool HasFirewall(const datatypes::Network_Vlan& vlan) override;
  Result<FirewallID> ParseFirewallID(const std::string& text) override;

  // One value per API service. VLAN and component firewalls are separate services, as are virtual
  // guests and hardware servers below, which is why the operations carry a dedicated or is_virtual
  // flag.
  infra_api::services::Network_Vlan_Firewall VlanFirewallService;
  infra_api::services::Network_Component_Firewall ComponentFirewallService;
  infra_api::services::Account AccountService;
  infra_api::services::Product_Package PackageService;
  infra_api::services::Network_Firewall_Update_Request UpdateService;
  infra_api::services::Billing_Item BillingService;
  infra_api::services::Virtual_Guest VirtualGuestService;
  infra_api::services::Hardware_Server HardwareService;
  infra_api::services::Product_Order OrderService;
};

// The caller owns the manager returned and sees only the abstract interface; the session stays the
// caller's.
std::unique_ptr<FirewallManager> NewFirewallManager(infra_api::session::Session& session);

}  // namespace zt::infra_plugin::managers
