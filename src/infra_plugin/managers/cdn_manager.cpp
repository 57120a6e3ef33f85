/*
 * Carries out CDN requests through five API services made from one session. Account, origin and
 * content calls go by the account id, while order options and orders are worked out from the items
 * of package 0. An order needs three prices: the base account's, then those of a bandwidth and a
 * storage item matched by capacity. A failure at any step ends the method, so nothing is ordered
 * until all three are found.
 */
#include "infra_plugin/managers/cdn_manager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "infra_api/datatypes/records/Billing_Item.h"
#include "infra_api/datatypes/records/Container_Network_ContentDelivery_PurgeService_Response.h"
#include "infra_api/datatypes/records/Container_Product_Order_Network_ContentDelivery_Account.h"
#include "infra_api/datatypes/records/Product_Item_Price.h"
#include "infra_api/datatypes/value.h"
#include "infra_api/filter/filter.h"
#include "infra_plugin/i18n/i18n.h"
#include "infra_plugin/managers/kit.h"

namespace zt::infra_plugin::managers {
namespace {

using i18n::T;
using infra_api::filter::Filters;
using infra_api::filter::Path;

constexpr std::size_t kUrlsPerRequest = 5;
constexpr std::int64_t kCDNPackageId = 0;
// The fields ListAccounts asks for; a caller that needs another one needs it added here.
constexpr const char* kAccountListMask =
    "id,createDate,cdnAccountName,cdnSolutionName,cdnAccountNote,status";

// The price lookup's category and messages, and the field its amount message names.
struct PriceCategory {
  // Compared with the items' category code in CategoryItems' filter.
  const char* code;
  // Both messages are ids handed to T at the time of failure, so changing their wording also
  // changes the catalog lookup.
  const char* no_items;
  const char* no_price;
  // Must equal the placeholder in `no_price`, or the message prints "<no value>" in place of the
  // amount.
  const char* field;
};
constexpr PriceCategory kBandwidth{
    "cdn_bandwidth", "Failed to find product package for CDN bandwidth.",
    "Unable to find price for CDN bandwith {{.Bandwidth}}.", "Bandwidth"};
constexpr PriceCategory kStorage{"cdn_storage", "Failed to find product package for CDN storage.",
                                 "Unable to find price for CDN storage {{.Storage}}.", "Storage"};

// The capacity cut toward zero; none for an item without one or beyond whole numbers.
std::optional<std::int64_t> WholeCapacity(const datatypes::Product_Item& item) {
  if (!item.Capacity) return std::nullopt;
  // 100.9 becomes 100, and -0.5 becomes 0.
  double whole = std::trunc(item.Capacity->value);
  // 2^63 as a double: the first value a signed 64-bit number cannot hold.
  constexpr double kLimit = 9223372036854775808.0;
  // The check must come before the cast, which is undefined for a value out of range. The lower
  // bound is exclusive because -2^63 itself fits; NaN and infinities fail isfinite.
  if (!std::isfinite(whole) || whole >= kLimit || whole < -kLimit) return std::nullopt;
  return static_cast<std::int64_t>(whole);
}

// The pointer leads into the item's own list, so it is valid only while the item lives and its
// prices are unchanged.
const datatypes::Product_Item_Price* FirstPrice(const datatypes::Product_Item& item) {
  if (item.Prices.empty()) return nullptr;
  return &item.Prices.front();
}

// One call per group of five URLs; the first failure ends the walk.
template <class Call>
Status InGroups(const std::vector<std::string>& urls, Call call) {
  // Twelve URLs start groups at 0, 5 and 10, with sizes 5, 5 and 2. An empty list makes no call
  // and succeeds.
  for (std::size_t at = 0; at < urls.size(); at += kUrlsPerRequest) {
    std::size_t end = std::min(urls.size(), at + kUrlsPerRequest);
    std::vector<std::string> group(urls.begin() + static_cast<std::ptrdiff_t>(at),
                                   urls.begin() + static_cast<std::ptrdiff_t>(end));
    // Groups before the failed one have already been sent, and the status does not tell how many;
    // a retry with the whole list sends them again.
    if (auto done = call(group); !done) return done;
  }
  return {};
}

}  // namespace

cdnManager::cdnManager(infra_api::session::Session& session)
    : CDNAccountService(infra_api::services::GetNetworkContentDeliveryAccountService(session)),
      PackageService(infra_api::services::GetProductPackageService(session)),
      OrderService(infra_api::services::GetProductOrderService(session)),
      AccountService(infra_api::services::GetAccountService(session)),
      BillingService(infra_api::services::GetBillingItemService(session)) {}

std::unique_ptr<CDNManager> NewCDNManager(infra_api::session::Session& session) {
  return std::make_unique<cdnManager>(session);
}

Status cdnManager::AddOrigin(std::int64_t account_id, const std::string& media_type,
                             const std::string& origin_url, const std::string& cname, bool secure) {
  datatypes::Container_Network_ContentDelivery_OriginPull_Mapping mapping;
  mapping.MediaType = media_type;
  mapping.OriginUrl = origin_url;
  mapping.IsSecureContent = secure;
  if (!cname.empty()) mapping.Cname = cname;
  return Done(CDNAccountService.Id(account_id).CreateOriginPullMapping(mapping));
}

Status cdnManager::CancelCDNAccount(std::int64_t account_id, bool immediate,
                                    const std::string& reason) {
  // The cancellation is made on the billing item, not on the account, so its id has to be fetched
  // first.
  auto account = GetAccount(account_id, "id,billingItem.id");
  if (!account) return Fail(account.error());
  // Both values are optional, and both are dereferenced below.
  if (!account->BillingItem || !account->BillingItem->Id) {
    return Fail(T("No billing item is found to cancel."));
  }
  // Only `immediate` and `reason` come from the caller; the other two arguments are fixed.
  return Done(BillingService.Id(*account->BillingItem->Id)
                  .CancelItem(immediate, true, reason, std::string()));
}

Result<datatypes::Network_ContentDelivery_Account> cdnManager::GetAccount(std::int64_t account_id,
                                                                          const std::string& mask) {
  return CDNAccountService.Id(account_id).Mask(mask.empty() ? "status" : mask).GetObject();
}

// An empty list becomes an error, so a caller that gets a result can count on at least one item.
// Pass the message untranslated: T is applied here.
Result<std::vector<datatypes::Product_Item>> cdnManager::CategoryItems(
    const std::string& category, std::string_view none_message) {
  auto items = PackageService.Id(kCDNPackageId)
                   .Filter(Filters{Path("items.itemCategory.categoryCode").Eq(category)}.Build())
                   .GetItems();
  if (!items) return Fail(items.error());
  if (items->empty()) return Fail(T(none_message));
  return items;
}

Result<CDNOrderOptions> cdnManager::GetCDNOrderOptions() {
  CDNOrderOptions options;
  for (const PriceCategory* category : {&kBandwidth, &kStorage}) {
    auto items = CategoryItems(category->code, category->no_items);
    if (!items) return Fail(items.error());
    // Indexing creates the entry even if no item has a capacity, so a successful result holds both
    // keys, possibly with an empty list.
    std::vector<std::int64_t>& amounts = options[category == &kBandwidth ? "bandwidth" : "storage"];
    // An item without a capacity offers no amount.
    for (const auto& item : *items) {
      // Capacities 250, none and 100.5 end up as 100 and 250 after the sort. Equal amounts are
      // kept, not merged.
      if (auto whole = WholeCapacity(item)) amounts.push_back(*whole);
    }
    std::sort(amounts.begin(), amounts.end());
  }
  return options;
}

Result<std::vector<datatypes::Container_Network_ContentDelivery_OriginPull_Mapping>>
cdnManager::GetOrigins(std::int64_t account_id) {
  return CDNAccountService.Id(account_id).GetOriginPullMappingInformation();
}

Result<std::vector<datatypes::Network_ContentDelivery_Account>> cdnManager::ListAccounts(
    std::int64_t order_id) {
  auto service = AccountService.Mask(kAccountListMask);
  if (order_id != 0) {
    // Filter's result must be assigned back, since the filter is set on a copy; the mask chosen
    // above stays with it.
    service = service.Filter(
        Filters{Path("cdnAccounts.billingItem.orderItem.order.id").Eq(order_id)}.Build());
  }
  return service.GetCdnAccounts();
}

// The id is set once and the same service value serves each group.
Status cdnManager::LoadContent(std::int64_t account_id, const std::vector<std::string>& urls) {
  auto service = CDNAccountService.Id(account_id);
  return InGroups(urls, [&](const std::vector<std::string>& group) {
    return Done(service.LoadContent(group));
  });
}

// Six URLs take two calls; if the second fails, the first five have still been submitted for
// purging.
Status cdnManager::PurgeContent(std::int64_t account_id, const std::vector<std::string>& urls) {
  auto service = CDNAccountService.Id(account_id);
  return InGroups(
      urls, [&](const std::vector<std::string>& group) { return Done(service.PurgeCache(group)); });
}

Result<datatypes::Container_Product_Order_Receipt> cdnManager::OrderCDNAccount(
    std::int64_t bandwidth, std::int64_t storage) {
  // Both conditions are sent, the key name and the category; the first item returned is the one
  // ordered.
  auto accounts = PackageService.Id(kCDNPackageId)
                      .Filter(Filters{Path("items.keyName").Eq("CDN_ACCOUNT_PAY_AS_YOU_GROW"),
                                      Path("items.itemCategory.categoryCode").Eq("cdn")}
                                  .Build())
                      .GetItems();
  if (!accounts) return Fail(accounts.error());
  // An account item without a price cannot be ordered either.
  const datatypes::Product_Item_Price* account_price =
      accounts->empty() ? nullptr : FirstPrice(accounts->front());
  if (account_price == nullptr) return Fail(T("Failed to find product package for CDN."));

  datatypes::Container_Product_Order_Network_ContentDelivery_Account order;
  order.PackageId = kCDNPackageId;
  order.Quantity = 1;
  // Prices are copied into the order, as the pointers lead into item lists, and `items` below
  // lasts for one round only.
  order.Prices.push_back(*account_price);
  // Bandwidth is resolved before storage, so if both amounts are unknown the error names the
  // bandwidth.
  for (auto [category, amount] :
       {std::pair{&kBandwidth, bandwidth}, std::pair{&kStorage, storage}}) {
    auto items = CategoryItems(category->code, category->no_items);
    if (!items) return Fail(items.error());
    // An item without a capacity never matches; a matching one without a price is passed over.
    const datatypes::Product_Item_Price* price = nullptr;
    for (const auto& item : *items) {
      // Capacities are cut as in GetCDNOrderOptions, so an amount listed there matches here. For
      // amount 100, an unpriced item of 100 sets `price` to null and the search goes on to a later
      // priced 100. If none follows, `price` is still null after the loop.
      if (WholeCapacity(item) == amount && (price = FirstPrice(item)) != nullptr) break;
    }
    if (price == nullptr) return Fail(T(category->no_price, {{category->field, amount}}));
    order.Prices.push_back(*price);
  }
  // By now the order holds the account, bandwidth and storage prices, in that sequence.
  return OrderService.PlaceOrder(datatypes::Value(&order), false);
}

// The origin id is passed on as given, with no check here that it belongs to the account.
Status cdnManager::RemoveOrigin(std::int64_t account_id, const std::string& origin_id) {
  return Done(CDNAccountService.Id(account_id).DeleteOriginPullRule(origin_id));
}

}  // namespace zt::infra_plugin::managers
