// The IPsec manager: the one way the "sk ipsec" commands reach the API's tunnel contexts,
// their subnets and address translations. Contexts are read through the account's list,
// so a missing one is answered in the API's own not-found form. It prints nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "infra_api/datatypes/records/Container_Product_Order_Receipt.h"
#include "infra_api/datatypes/records/Network_Customer_Subnet.h"
#include "infra_api/datatypes/records/Network_Tunnel_Module_Context.h"
#include "infra_api/datatypes/records/Network_Tunnel_Module_Context_Address_Translation.h"
#include "infra_api/services/account.h"
#include "infra_api/services/billing.h"
#include "infra_api/services/location.h"
#include "infra_api/services/network.h"
#include "infra_api/services/product.h"
#include "toolkit/error.h"

namespace zt::infra_plugin::managers {

namespace datatypes = infra_api::datatypes;

// The mask of the context reads when the caller passes none.
inline constexpr std::string_view kDefaultTunnelContextMask =
    "id,name,friendlyName,internalPeerIpAddress,customerPeerIpAddress,createDate";

// The settings UpdateTunnelContext may change; an empty text or a 0 leaves its field as read.
struct TunnelSettings {
  std::string FriendlyName;
  std::string RemotePeer;
  std::string PresharedKey;
  std::string PhaseOneAuthentication;
  std::string PhaseOneEncryption;
  std::int64_t PhaseOneDiffieHellmanGroup = 0;
  std::int64_t PhaseOneKeylife = 0;
  std::string PhaseTwoAuthentication;
  std::string PhaseTwoEncryption;
  std::int64_t PhaseTwoDiffieHellmanGroup = 0;
  std::int64_t PhaseTwoPerfectForwardSecrecy = 0;
  std::int64_t PhaseTwoKeylife = 0;
};

class IPSECManager {
 public:
  virtual ~IPSECManager() = default;

  virtual Status AddInternalSubnet(std::int64_t context_id, std::int64_t subnet_id) = 0;
  virtual Status AddRemoteSubnet(std::int64_t context_id, std::int64_t subnet_id) = 0;
  virtual Status AddServiceSubnet(std::int64_t context_id, std::int64_t subnet_id) = 0;
  virtual Status ApplyConfiguration(std::int64_t context_id) = 0;
  virtual Status CancelTunnelContext(std::int64_t context_id, bool immediate,
                                     const std::string& reason) = 0;
  // Every field is sent, 0 and empty included.
  virtual Result<datatypes::Network_Customer_Subnet> CreateRemoteSubnet(
      std::int64_t account_id, const std::string& network_identifier, std::int64_t cidr) = 0;
  virtual Result<datatypes::Network_Tunnel_Module_Context_Address_Translation> CreateTranslation(
      std::int64_t context_id, const std::string& static_ip, const std::string& remote_ip,
      const std::string& notes) = 0;
  // Detaches the remote subnet, as RemoveRemoteSubnet does; the subnet record stays.
  virtual Status DeleteRemoteSubnet(std::int64_t context_id, std::int64_t subnet_id) = 0;
  virtual Result<datatypes::Network_Tunnel_Module_Context_Address_Translation> GetTranslation(
      std::int64_t context_id, std::int64_t translation_id) = 0;
  // The addresses' texts taken from their records, the records dropped.
  virtual Result<std::vector<datatypes::Network_Tunnel_Module_Context_Address_Translation>>
  GetTranslations(std::int64_t context_id) = 0;
  // An empty mask reads kDefaultTunnelContextMask.
  virtual Result<datatypes::Network_Tunnel_Module_Context> GetTunnelContext(
      std::int64_t context_id, const std::string& mask) = 0;
  // An order id of 0 sets no filter.
  virtual Result<std::vector<datatypes::Network_Tunnel_Module_Context>> GetTunnelContexts(
      std::int64_t order_id, const std::string& mask) = 0;
  virtual Result<datatypes::Container_Product_Order_Receipt> OrderTunnelContext(
      const std::string& datacenter) = 0;
  virtual Status RemoveInternalSubnet(std::int64_t context_id, std::int64_t subnet_id) = 0;
  virtual Status RemoveRemoteSubnet(std::int64_t context_id, std::int64_t subnet_id) = 0;
  virtual Status RemoveServiceSubnet(std::int64_t context_id, std::int64_t subnet_id) = 0;
  virtual Status RemoveTranslation(std::int64_t context_id, std::int64_t translation_id) = 0;
  // Empty texts leave their fields as read; a new address drops the old address's id.
  virtual Result<datatypes::Network_Tunnel_Module_Context_Address_Translation> UpdateTranslation(
      std::int64_t context_id, std::int64_t translation_id, const std::string& static_ip,
      const std::string& remote_ip, const std::string& note) = 0;
  // The context as read with the given settings applied, sent whole and handed back.
  virtual Result<datatypes::Network_Tunnel_Module_Context> UpdateTunnelContext(
      std::int64_t context_id, const TunnelSettings& settings) = 0;
};

class ipsecManager : public IPSECManager {
 public:
  explicit ipsecManager(infra_api::session::Session& session);

  Status AddInternalSubnet(std::int64_t context_id, std::int64_t subnet_id) override;
  Status AddRemoteSubnet(std::int64_t context_id, std::int64_t subnet_id) override;
  Status AddServiceSubnet(std::int64_t context_id, std::int64_t subnet_id) override;
  Status ApplyConfiguration(std::int64_t context_id) override;
  Status CancelTunnelContext(std::int64_t context_id, bool immediate,
                             const std::string& reason) override;
  Result<datatypes::Network_Customer_Subnet> CreateRemoteSubnet(
      std::int64_t account_id, const std::string& network_identifier, std::int64_t cidr) override;
  Result<datatypes::Network_Tunnel_Module_Context_Address_Translation> CreateTranslation(
      std::int64_t context_id, const std::string& static_ip, const std::string& remote_ip,
      const std::string& notes) override;
  Status DeleteRemoteSubnet(std::int64_t context_id, std::int64_t subnet_id) override;
  Result<datatypes::Network_Tunnel_Module_Context_Address_Translation> GetTranslation(
      std::int64_t context_id, std::int64_t translation_id) override;
  Result<std::vector<datatypes::Network_Tunnel_Module_Context_Address_Translation>> GetTranslations(
      std::int64_t context_id) override;
  Result<datatypes::Network_Tunnel_Module_Context> GetTunnelContext(
      std::int64_t context_id, const std::string& mask) override;
  Result<std::vector<datatypes::Network_Tunnel_Module_Context>> GetTunnelContexts(
      std::int64_t order_id, const std::string& mask) override;
  Result<datatypes::Container_Product_Order_Receipt> OrderTunnelContext(
      const std::string& datacenter) override;
  Status RemoveInternalSubnet(std::int64_t context_id, std::int64_t subnet_id) override;
  Status RemoveRemoteSubnet(std::int64_t context_id, std::int64_t subnet_id) override;
  Status RemoveServiceSubnet(std::int64_t context_id, std::int64_t subnet_id) override;
  Status RemoveTranslation(std::int64_t context_id, std::int64_t translation_id) override;
  Result<datatypes::Network_Tunnel_Module_Context_Address_Translation> UpdateTranslation(
      std::int64_t context_id, std::int64_t translation_id, const std::string& static_ip,
      const std::string& remote_ip, const std::string& note) override;
  Result<datatypes::Network_Tunnel_Module_Context> UpdateTunnelContext(
      std::int64_t context_id, const TunnelSettings& settings) override;

  infra_api::services::Account AccountService;
  infra_api::services::Network_Tunnel_Module_Context ContextService;
  infra_api::services::Network_Customer_Subnet RemoteSubnetService;
  infra_api::services::Product_Package PackageService;
  infra_api::services::Location_Datacenter LocationService;
  infra_api::services::Product_Order OrderService;
  infra_api::services::Billing_Item BillingService;
};

std::unique_ptr<IPSECManager> NewIPSECManager(infra_api::session::Session& session);

}  // namespace zt::infra_plugin::managers
