// The one way the plug-in's commands reach VLANs, subnets, global IP addresses, address
// look-ups, data centres and security groups. Every operation works on its own copy of a
// service value, so the id, mask and filter of one call never stay; an API failure comes back
// unchanged and stops the operation (nothing is ordered after a failed look-up).
//
//   auto manager = NewNetworkManager(session);
//   auto address = manager->IPLookup("10.0.0.5");   // address->Id, ->VirtualGuest, ...
//   auto vlan = manager->GetVlan(1234, "");         // the default mask
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "infra_api/datatypes/records/Container_Product_Order_Receipt.h"
#include "infra_api/datatypes/records/Network_SecurityGroup.h"
#include "infra_api/datatypes/records/Network_SecurityGroup_Rule.h"
#include "infra_api/datatypes/records/Network_Subnet.h"
#include "infra_api/datatypes/records/Network_Subnet_IpAddress.h"
#include "infra_api/datatypes/records/Network_Subnet_IpAddress_Global.h"
#include "infra_api/datatypes/records/Network_Vlan.h"
#include "infra_api/datatypes/records/Provisioning_Version1_Transaction.h"
#include "toolkit/error.h"

namespace zt::infra_api::session {
class Session;
}

namespace zt::infra_plugin::managers {

// The masks a single read uses when its caller passes none.
extern const std::string_view kDefaultSubnetMask;
extern const std::string_view kDefaultVlanMask;
extern const std::string_view kDefaultSecurityGroupMask;

// Optional arguments: an id or number of 0 and an empty text mean "not given".
class NetworkManager {
 public:
  using Receipt = infra_api::datatypes::Container_Product_Order_Receipt;
  using Rule = infra_api::datatypes::Network_SecurityGroup_Rule;
  using SecurityGroup = infra_api::datatypes::Network_SecurityGroup;
  using Transaction = infra_api::datatypes::Provisioning_Version1_Transaction;

  virtual ~NetworkManager() = default;

  // A global subnet of the IP version; with `test` the order is only verified.
  virtual Result<Receipt> AddGlobalIP(int version, bool test) = 0;
  // The rule as sent (no id): "direction" always, the other texts and numbers when given.
  virtual Result<Rule> AddSecurityGroupRule(std::int64_t group_id, const std::string& remote_ip,
                                            std::int64_t remote_group_id,
                                            const std::string& direction,
                                            const std::string& ether_type, std::int64_t port_max,
                                            std::int64_t port_min, const std::string& protocol) = 0;
  // The given rules, unchanged, once the API took them.
  virtual Result<std::vector<Rule>> AddSecurityGroupRules(std::int64_t group_id,
                                                          const std::vector<Rule>& rules) = 0;
  virtual Result<Receipt> AddSubnet(const std::string& subnet_type, int quantity,
                                    std::int64_t vlan_id, int version, bool test) = 0;
  // A router host name "<router>.<data centre>" gives the data centre and, by its prefix
  // ("fcr"/"bcr"), the VLAN type.
  virtual Result<Receipt> AddVlan(const std::string& vlan_type, const std::string& datacenter,
                                  const std::string& router, int subnet_size,
                                  const std::string& name) = 0;
  virtual Result<Transaction> AssignGlobalIP(std::int64_t global_ip_id,
                                             const std::string& target) = 0;
  virtual Status AttachSecurityGroupComponent(std::int64_t group_id, std::int64_t component_id) = 0;
  virtual Status AttachSecurityGroupComponents(std::int64_t group_id,
                                               const std::vector<std::int64_t>& component_ids) = 0;
  virtual Status CancelGlobalIP(std::int64_t global_ip_id) = 0;
  virtual Status CancelSubnet(std::int64_t subnet_id) = 0;
  virtual Status CancelVLAN(std::int64_t vlan_id) = 0;
  // Both texts are sent, also when empty.
  virtual Result<SecurityGroup> CreateSecurityGroup(const std::string& name,
                                                    const std::string& description) = 0;
  virtual Status DeleteSecurityGroup(std::int64_t group_id) = 0;
  virtual Status DetachSecurityGroupComponent(std::int64_t group_id, std::int64_t component_id) = 0;
  virtual Status DetachSecurityGroupComponents(std::int64_t group_id,
                                               const std::vector<std::int64_t>& component_ids) = 0;
  // Only the texts that are not empty are sent.
  virtual Status EditSecurityGroup(std::int64_t group_id, const std::string& name,
                                   const std::string& description) = 0;
  // The rule id always, the other values only when given.
  virtual Status EditSecurityGroupRule(std::int64_t group_id, std::int64_t rule_id,
                                       const std::string& remote_ip, std::int64_t remote_group_id,
                                       const std::string& direction, const std::string& ether_type,
                                       std::int64_t port_max, std::int64_t port_min,
                                       const std::string& protocol) = 0;
  virtual Status EditSecurityGroupRules(std::int64_t group_id, const std::vector<Rule>& rules) = 0;
  // The name is sent also when empty.
  virtual Status EditVlan(std::int64_t vlan_id, const std::string& name) = 0;
  virtual Result<SecurityGroup> GetSecurityGroup(std::int64_t group_id, std::string_view mask) = 0;
  virtual Result<infra_api::datatypes::Network_Subnet> GetSubnet(std::int64_t subnet_id,
                                                                 std::string_view mask) = 0;
  virtual Result<infra_api::datatypes::Network_Vlan> GetVlan(std::int64_t vlan_id,
                                                             std::string_view mask) = 0;
  // The address with its hardware, virtual guest and subnet, as the API answers it.
  virtual Result<infra_api::datatypes::Network_Subnet_IpAddress> IPLookup(
      const std::string& address) = 0;
  // Data centre id to name.
  virtual Result<std::map<std::int64_t, std::string>> ListDatacenters() = 0;
  // Versions 0 (all), 4 and 6; any other gives no records and makes no call.
  virtual Result<std::vector<infra_api::datatypes::Network_Subnet_IpAddress_Global>> ListGlobalIPs(
      int version, std::int64_t order_id) = 0;
  // The host names of the data centre's routers.
  virtual Result<std::vector<std::string>> ListRouters(std::int64_t datacenter_id) = 0;
  virtual Result<std::vector<Rule>> ListSecurityGroupRules(std::int64_t group_id) = 0;
  virtual Result<std::vector<SecurityGroup>> ListSecurityGroups() = 0;
  // Global IP subnets are left out unless a subnet type is given.
  virtual Result<std::vector<infra_api::datatypes::Network_Subnet>> ListSubnets(
      const std::string& identifier, const std::string& datacenter, int version,
      const std::string& subnet_type, const std::string& network_space, std::int64_t order_id) = 0;
  virtual Result<std::vector<infra_api::datatypes::Network_Vlan>> ListVlans(
      const std::string& datacenter, std::int64_t vlan_number, const std::string& name,
      std::int64_t order_id) = 0;
  virtual Status RemoveSecurityGroupRule(std::int64_t group_id, std::int64_t rule_id) = 0;
  virtual Status RemoveSecurityGroupRules(std::int64_t group_id,
                                          const std::vector<std::int64_t>& rule_ids) = 0;
  virtual Result<Transaction> UnassignGlobalIP(std::int64_t global_ip_id) = 0;
};

std::unique_ptr<NetworkManager> NewNetworkManager(infra_api::session::Session& session);

}  // namespace zt::infra_plugin::managers
