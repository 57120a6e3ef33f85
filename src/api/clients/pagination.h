// Page layouts of the platform's list endpoints. The Cloud Foundry controller, account
// management, the resource manager and the resource controller link the next page under
// "next_url" beside "resources"; the identity service sends a "nextPageToken" beside
// "items"; the global catalog an absolute "next" link beside "resources". A handler knows
// one layout and the record type of its items; APIClient::GetPaginated walks the pages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/rest/page_parser.h"
#include "toolkit/error.h"
#include "toolkit/json_memory.h"
#include "toolkit/json_record.h"

namespace zt::api::clients {

template <class T>
struct Page {
  std::vector<T> items;
  std::string next_url;  // empty: this was the last page
};

namespace pagination_detail {

// One page split by its layout: the raw item list (null when the key is missing or the
// body is no JSON object) and the next-page text. A next-page key of the wrong type reads as
// empty; the items are still used. For a body read in one pass, an item list that was read
// while it was parsed is named by its number instead (`list`, items null).
struct RawPage {
  std::shared_ptr<nlohmann::ordered_json> items;
  std::optional<std::size_t> list;
  std::string next;
};

// The first JSON value of a page body; null when there is none.
std::shared_ptr<nlohmann::ordered_json> ParsePage(std::string_view body);
// The page's own tree is taken apart: the item list moves out of it.
RawPage SplitPage(std::shared_ptr<nlohmann::ordered_json> page, std::string_view items_key,
                  std::string_view next_key);
// The records of the item lists, T by T.
template <class T>
class ListRecords final : public sdk::rest::PageSink {
 public:
  void Begin(std::size_t list, std::size_t elements, std::size_t bytes) override {
    records.Begin(list, elements, bytes);
  }
  void Element(std::size_t list, std::size_t index, nlohmann::ordered_json& element) override {
    records.Read(list, index, element);
  }
  bool ElementEvents(std::size_t list, std::size_t index, toolkit::JsonEvents& events) override {
    return records.ReadEvents(list, index, events);
  }
  const bool* Stop() const override { return records.full_flag(); }
  toolkit::JsonMemoryMeter* Meter() override { return &records.meter(); }
  toolkit::JsonListRecords<T> records;
};

// The first JSON value of a page body, split as SplitPage does, each element of an item
// list handed to `sink` as soon as it is parsed (sdk::rest::ParsePageBody); fails for a body
// that is no JSON. A list is expected to hold `expected_items` (0: no count is known).
Result<RawPage> ParsePageStreaming(std::string_view body, std::string_view items_key,
                                   std::string_view next_key, sdk::rest::PageSink& sink,
                                   std::size_t expected_items = 0);
// `url` with its "pagetoken" query parameter set to `token` and the query re-encoded in
// sorted key order; empty when the URL does not parse or the token is empty.
std::string NextPageTokenURL(std::string_view url, std::string_view token);
// The part of `next` after the first occurrence of `base_url`, or `next` itself.
std::string RelativeToBase(std::string_view next, std::string_view base_url);
// "unexpected end of JSON input" for a page without item list.
Error MissingItemsError();

// The item list is spent as it is read: each element's tree goes once it is a record. A
// list read while it was parsed is taken from `streamed`.
template <class T>
Result<std::vector<T>> DecodeItems(RawPage& page, toolkit::JsonListRecords<T>* streamed = nullptr) {
  if (page.list && streamed != nullptr) return streamed->Take(*page.list);
  if (page.items == nullptr) return Fail(MissingItemsError());
  std::vector<T> items;
  if (auto decoded = toolkit::DecodeJsonValueSpending(*page.items, &items); !decoded) {
    return Fail(decoded.error());
  }
  return items;
}

}  // namespace pagination_detail

// One page layout: the key of the item list and of the next-page text, and how the next
// page's URL follows from that text. A page is read either from its parsed tree
// (ResourcesOf) or from its body in one pass (ReadBody); both give the same page and the
// same failures.
template <class T>
class PaginatedResourcesHandler {
 public:
  PaginatedResourcesHandler(std::string_view items_key, std::string_view next_key)
      : items_key_(items_key), next_key_(next_key) {}
  virtual ~PaginatedResourcesHandler() = default;

  // The next page's URL, relative to the client's base URL, from the page's next-page text
  // (empty when it has none) and the URL the page was fetched from; empty for the last page.
  virtual std::string NextURL(std::string next, std::string_view url) const = 0;

  // The items of one page fetched from `url` (its first JSON value, handed over; null when
  // the body held none), and the next page's URL. Items that do not decode into T fail the
  // whole page.
  Result<Page<T>> ResourcesOf(std::shared_ptr<nlohmann::ordered_json> page,
                              std::string_view url) const {
    auto raw = pagination_detail::SplitPage(std::move(page), items_key_, next_key_);
    return PageOf(raw, url, nullptr);
  }
  // The same from a page body.
  Result<Page<T>> Resources(std::string_view body, std::string_view url) const {
    return ResourcesOf(pagination_detail::ParsePage(body), url);
  }
  // The same from a page body read in one pass: the item list becomes records while it is
  // parsed, so that it is never held whole as a tree beside them. Fails only for a body that
  // is no JSON (the parser's failure); otherwise *page is what ResourcesOf gives.
  // Room is made for as many records as the page before had (none ahead on the first page),
  // in the page before's own room when it was handed back (Recycle).
  // The records may take `room` bytes, counted as each is made with what it holds beside
  // itself (toolkit::JsonListRecords::Bound): once they take more, the parse stops there and
  // *full is set (the walk names its bound). *held is what the records read hold.
  Status ReadBody(std::string_view body, std::string_view url, std::optional<Result<Page<T>>>* page,
                  std::uint64_t room = ~std::uint64_t{0}, bool* full = nullptr,
                  std::uint64_t* held = nullptr) const {
    pagination_detail::ListRecords<T> lists;
    lists.records.Recycle(std::move(spare_));
    lists.records.Bound(room);
    auto raw =
        pagination_detail::ParsePageStreaming(body, items_key_, next_key_, lists, last_items_);
    if (full != nullptr) *full = lists.records.full();
    if (held != nullptr) *held = lists.records.held();
    if (!raw) return Fail(raw.error());
    *page = PageOf(*raw, url, &lists.records);
    if (**page) last_items_ = (**page)->items.size();
    return {};
  }
  // Hands back the records of a page read and spent, dropped as the next page is read, so
  // that the walk makes no large block of memory for every page.
  void Recycle(std::vector<T>&& items) const { spare_ = std::move(items); }

 private:
  Result<Page<T>> PageOf(pagination_detail::RawPage& raw, std::string_view url,
                         toolkit::JsonListRecords<T>* streamed) const {
    auto items = pagination_detail::DecodeItems<T>(raw, streamed);
    if (!items) return Fail(items.error());
    return Page<T>{std::move(*items), NextURL(std::move(raw.next), url)};
  }

  std::string_view items_key_;
  std::string_view next_key_;
  mutable std::size_t last_items_ = 0;
  mutable std::vector<T> spare_;
};

// "resources" and "next_url", the next link used as it is.
template <class T>
class GenericPaginatedResourcesHandler final : public PaginatedResourcesHandler<T> {
 public:
  GenericPaginatedResourcesHandler() : PaginatedResourcesHandler<T>("resources", "next_url") {}
  std::string NextURL(std::string next, std::string_view) const override { return next; }
};

// "items" and "nextPageToken": the next page is the same URL with "pagetoken" set.
template <class T>
class IAMPaginatedResourcesHandler final : public PaginatedResourcesHandler<T> {
 public:
  IAMPaginatedResourcesHandler() : PaginatedResourcesHandler<T>("items", "nextPageToken") {}
  std::string NextURL(std::string next, std::string_view url) const override {
    return pagination_detail::NextPageTokenURL(url, next);
  }
};

// "resources" and "next": the catalog's absolute link made relative to the base URL that
// the client had when the listing started.
template <class T>
class ResourceCatalogPaginatedResourcesHandler final : public PaginatedResourcesHandler<T> {
 public:
  explicit ResourceCatalogPaginatedResourcesHandler(std::string base_url)
      : PaginatedResourcesHandler<T>("resources", "next"), baseURL(std::move(base_url)) {}
  std::string NextURL(std::string next, std::string_view) const override {
    return pagination_detail::RelativeToBase(next, baseURL);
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
