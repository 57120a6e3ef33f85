// The CDN manager: the account's content delivery network accounts, their origin-pull
// mappings and edge content, their cancellation, and the order of a new pay-as-you-grow
// account. Every call sets its id, mask or filter on its own copy of a service value; an API
// error comes back unchanged. It prints nothing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "infra_api/datatypes/records/Container_Network_ContentDelivery_OriginPull_Mapping.h"
#include "infra_api/datatypes/records/Container_Product_Order_Receipt.h"
#include "infra_api/datatypes/records/Network_ContentDelivery_Account.h"
#include "infra_api/datatypes/records/Product_Item.h"
#include "infra_api/services/account.h"
#include "infra_api/services/billing.h"
#include "infra_api/services/network.h"
#include "infra_api/services/product.h"
#include "toolkit/error.h"

namespace zt::infra_plugin::managers {

namespace datatypes = infra_api::datatypes;

// "bandwidth" and "storage": the amounts that can be ordered, ascending.
using CDNOrderOptions = std::map<std::string, std::vector<std::int64_t>>;

class CDNManager {
 public:
  virtual ~CDNManager() = default;

  // `cname` is sent only when not empty; the secure flag always.
  virtual Status AddOrigin(std::int64_t account_id, const std::string& media_type,
                           const std::string& origin_url, const std::string& cname,
                           bool secure) = 0;
  // Through the account's billing item: "No billing item is found to cancel." without one.
  virtual Status CancelCDNAccount(std::int64_t account_id, bool immediate,
                                  const std::string& reason) = 0;
  // An empty mask asks for the status.
  virtual Result<datatypes::Network_ContentDelivery_Account> GetAccount(
      std::int64_t account_id, const std::string& mask) = 0;
  virtual Result<CDNOrderOptions> GetCDNOrderOptions() = 0;
  virtual Result<std::vector<datatypes::Container_Network_ContentDelivery_OriginPull_Mapping>>
  GetOrigins(std::int64_t account_id) = 0;
  // Order id 0 lists every account.
  virtual Result<std::vector<datatypes::Network_ContentDelivery_Account>> ListAccounts(
      std::int64_t order_id) = 0;
  // Groups of five URLs, in order, up to the first that fails.
  virtual Status LoadContent(std::int64_t account_id, const std::vector<std::string>& urls) = 0;
  virtual Result<datatypes::Container_Product_Order_Receipt> OrderCDNAccount(
      std::int64_t bandwidth, std::int64_t storage) = 0;
  virtual Status PurgeContent(std::int64_t account_id, const std::vector<std::string>& urls) = 0;
  virtual Status RemoveOrigin(std::int64_t account_id, const std::string& origin_id) = 0;
};

class cdnManager : public CDNManager {
 public:
  explicit cdnManager(infra_api::session::Session& session);

  Status AddOrigin(std::int64_t account_id, const std::string& media_type,
                   const std::string& origin_url, const std::string& cname, bool secure) override;
  Status CancelCDNAccount(std::int64_t account_id, bool immediate,
                          const std::string& reason) override;
  Result<datatypes::Network_ContentDelivery_Account> GetAccount(std::int64_t account_id,
                                                                const std::string& mask) override;
  Result<CDNOrderOptions> GetCDNOrderOptions() override;
  Result<std::vector<datatypes::Container_Network_ContentDelivery_OriginPull_Mapping>> GetOrigins(
      std::int64_t account_id) override;
  Result<std::vector<datatypes::Network_ContentDelivery_Account>> ListAccounts(
      std::int64_t order_id) override;
  Status LoadContent(std::int64_t account_id, const std::vector<std::string>& urls) override;
  Result<datatypes::Container_Product_Order_Receipt> OrderCDNAccount(std::int64_t bandwidth,
                                                                     std::int64_t storage) override;
  Status PurgeContent(std::int64_t account_id, const std::vector<std::string>& urls) override;
  Status RemoveOrigin(std::int64_t account_id, const std::string& origin_id) override;

  infra_api::services::Network_ContentDelivery_Account CDNAccountService;
  infra_api::services::Product_Package PackageService;
  infra_api::services::Product_Order OrderService;
  infra_api::services::Account AccountService;
  infra_api::services::Billing_Item BillingService;

 private:
  // The items of package 0 in one category, or `none_message` when there are none.
  Result<std::vector<datatypes::Product_Item>> CategoryItems(const std::string& category,
                                                             std::string_view none_message);
};

std::unique_ptr<CDNManager> NewCDNManager(infra_api::session::Session& session);

}  // namespace zt::infra_plugin::managers
