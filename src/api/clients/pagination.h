// Page layouts of the platform's list endpoints. The Cloud Foundry controller, account
// management, the resource manager and the resource controller link the next page under
// "next_url" beside "resources"; the identity service sends a "nextPageToken" beside
// "items"; the global catalog an absolute "next" link beside "resources". A handler knows
// one layout and the record type of its items; APIClient::GetPaginated walks the pages.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/error.h"
#include "toolkit/json_record.h"

namespace zt::api::clients {

template <class T>
struct Page {
  std::vector<T> items;
  std::string next_url;  // empty: this was the last page
};

namespace pagination_detail {
// The first JSON value of a page body; null when there is none.
std::shared_ptr<nlohmann::ordered_json> ParsePage(std::string_view body);
}  // namespace pagination_detail

template <class T>
class PaginatedResourcesHandler {
 public:
  virtual ~PaginatedResourcesHandler() = default;
  // The items of one page fetched from `url` (its first JSON value, handed over; null when
  // the body held none), and the next page's URL relative to the client's base URL. Items
  // that do not decode into T fail the whole page.
  virtual Result<Page<T>> ResourcesOf(std::shared_ptr<nlohmann::ordered_json> page,
                                      std::string_view url) const = 0;
  // The same from a page body.
  Result<Page<T>> Resources(std::string_view body, std::string_view url) const {
    return ResourcesOf(pagination_detail::ParsePage(body), url);
  }
};

namespace pagination_detail {

// One page split by its layout: the raw item list (null when the key is missing or the
// body is no JSON object) and the next-page text. A next-page key of the wrong type reads as
// empty; the items are still used.
struct RawPage {
  std::shared_ptr<nlohmann::ordered_json> items;
  std::string next;
};

// The page's own tree is taken apart: the item list moves out of it.
RawPage SplitPage(std::shared_ptr<nlohmann::ordered_json> page, std::string_view items_key,
                  std::string_view next_key);
// `url` with its "pagetoken" query parameter set to `token` and the query re-encoded in
// sorted key order; empty when the URL does not parse or the token is empty.
std::string NextPageTokenURL(std::string_view url, std::string_view token);
// The part of `next` after the first occurrence of `base_url`, or `next` itself.
std::string RelativeToBase(std::string_view next, std::string_view base_url);
// "unexpected end of JSON input" for a page without item list.
Error MissingItemsError();

// The item list is spent as it is read: each element's tree goes once it is a record.
template <class T>
Result<std::vector<T>> DecodeItems(RawPage& page) {
  if (page.items == nullptr) return Fail(MissingItemsError());
  std::vector<T> items;
  if (auto decoded = toolkit::DecodeJsonValueSpending(*page.items, &items); !decoded) {
    return Fail(decoded.error());
  }
  return items;
}

}  // namespace pagination_detail

// "resources" and "next_url", the next link used as it is.
template <class T>
class GenericPaginatedResourcesHandler final : public PaginatedResourcesHandler<T> {
 public:
  Result<Page<T>> ResourcesOf(std::shared_ptr<nlohmann::ordered_json> page,
                              std::string_view) const override {
    auto raw = pagination_detail::SplitPage(std::move(page), "resources", "next_url");
    auto items = pagination_detail::DecodeItems<T>(raw);
    if (!items) return Fail(items.error());
    return Page<T>{std::move(*items), std::move(raw.next)};
  }
};

// "items" and "nextPageToken": the next page is the same URL with "pagetoken" set.
template <class T>
class IAMPaginatedResourcesHandler final : public PaginatedResourcesHandler<T> {
 public:
  Result<Page<T>> ResourcesOf(std::shared_ptr<nlohmann::ordered_json> page,
                              std::string_view url) const override {
    auto raw = pagination_detail::SplitPage(std::move(page), "items", "nextPageToken");
    std::string next = pagination_detail::NextPageTokenURL(url, raw.next);
    auto items = pagination_detail::DecodeItems<T>(raw);
    if (!items) return Fail(items.error());
    return Page<T>{std::move(*items), std::move(next)};
  }
};

// "resources" and "next": the catalog's absolute link made relative to the base URL that
// the client had when the listing started.
template <class T>
class ResourceCatalogPaginatedResourcesHandler final : public PaginatedResourcesHandler<T> {
 public:
  explicit ResourceCatalogPaginatedResourcesHandler(std::string base_url)
      : baseURL(std::move(base_url)) {}

  Result<Page<T>> ResourcesOf(std::shared_ptr<nlohmann::ordered_json> page,
                              std::string_view) const override {
    auto raw = pagination_detail::SplitPage(std::move(page), "resources", "next");
    auto items = pagination_detail::DecodeItems<T>(raw);
    if (!items) return Fail(items.error());
    return Page<T>{std::move(*items), pagination_detail::RelativeToBase(raw.next, baseURL)};
  }

 private:
  std::string baseURL;
};

// Cloud Foundry domains, organisations, quotas, spaces and users.
template <class T>
std::unique_ptr<PaginatedResourcesHandler<T>> NewCCPaginatedResources() {
  return std::make_unique<GenericPaginatedResourcesHandler<T>>();
}
// Accounts and account users.
template <class T>
std::unique_ptr<PaginatedResourcesHandler<T>> NewAccountPaginatedResources() {
  return std::make_unique<GenericPaginatedResourcesHandler<T>>();
}
// Resource groups, instances, keys, bindings and aliases.
template <class T>
std::unique_ptr<PaginatedResourcesHandler<T>> NewRCPaginatedResources() {
  return std::make_unique<GenericPaginatedResourcesHandler<T>>();
}
// API keys and service IDs.
template <class T>
std::unique_ptr<PaginatedResourcesHandler<T>> NewIAMPaginatedResources() {
  return std::make_unique<IAMPaginatedResourcesHandler<T>>();
}
// Global catalog entries, plans, deployments and aliases.
template <class T>
std::unique_ptr<PaginatedResourcesHandler<T>> NewResourceCatalogPaginatedResources(
    std::string base_url) {
  return std::make_unique<ResourceCatalogPaginatedResourcesHandler<T>>(std::move(base_url));
}

}  // namespace zt::api::clients
