// The catalog service's client: its base URL, an HTTP client made from the plug-in context
// (proxies, certificate checks, trace, time-out), the default headers, one token refresh
// and resend on 401, the service's error replies decoded, and the walk of paged listings.
//
//   Client client = NewClient(resourceCatalogEndpoint(context), context);
//   nlohmann::ordered_json entry;
//   if (auto sent = client.Get("/api/v1/" + id, rest::ResultTarget::JsonValue(&entry)); !sent) ...
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/rest/client.h"
#include "sdk/rest/listing_bound.h"
#include "sdk/rest/page_parser.h"
#include "sdk/rest/request.h"
#include "toolkit/error.h"
#include "toolkit/json_memory.h"
#include "toolkit/json_record.h"
#include "toolkit/url.h"

namespace zt::sdk::plugin {
class PluginContext;
}

namespace zt::catalog_plugin::api {

namespace rest = sdk::rest;

// The first host label replaced: "https://api.eu.example" gives
// "https://resource-catalog.eu.example"; an endpoint without a dot comes back unchanged.
std::string endpointOfSubdomain(std::string_view endpoint, std::string_view subdomain);
// RESOURCE_CATALOG_ENDPOINT when set, the fixed endpoints of the "zantrel" and "staging"
// clouds, else the API endpoint's "resource-catalog" sibling.
std::string resourceCatalogEndpoint(sdk::plugin::PluginContext& context);
// "/" in front, and the whole text cleaned as a slash-separated path.
std::string cleanPath(std::string_view path);

// One page of a listing as the service sends it.
struct PaginatedResource {
  std::int64_t Offset = 0;
  std::int64_t Limit = 0;
  std::string Next;
  std::int64_t ResourceCount = 0;
  // The page's "resources" inside the reply it was decoded from, which must outlive it;
  // null when the page has no such member.
  nlohmann::ordered_json* RawResources = nullptr;
};

// A page from a reply's JSON value.
Result<PaginatedResource> DecodePage(nlohmann::ordered_json& value);
// The page's elements, moved out of the reply (its "resources" is an empty list after):
// the JSON reader's error without "resources" or for one that is no array; an empty list
// for null.
Result<std::vector<nlohmann::ordered_json>> Resources(const PaginatedResource& page);

// The URL of the page after `current` by its "next", resolved against `current`; refused
// when it leaves the walk's first scheme, host and port, or names a page of `walked` (which
// it joins; pages are known by their URL with scheme and host in lower case). The URL
// parser's error for a "next" that does not parse.
Result<std::string> NextPageURL(const toolkit::Url& first, std::string_view current,
                                std::string_view next, std::set<std::string>& walked);

// Takes one page's elements in order; answers false to end the walk.
using PageHandler = std::function<Result<bool>(std::vector<nlohmann::ordered_json>&)>;

// Where the elements of a page's "resources" go while its body is parsed, and the page's list
// once the page has been read whole and found sound. (A key given twice leaves two lists, of
// which the one DecodePage finds is used.)
class PageItems : public rest::PageSink {
 public:
  // Each element as its tree, unless the items read its events.
  bool ElementEvents(std::size_t, std::size_t, toolkit::JsonEvents&) override { return false; }
  const bool* Stop() const override { return bound_.full_flag(); }
  toolkit::JsonMemoryMeter* Meter() override { return &bound_.meter(); }
  // The page's items are those of `list`: how many, or the failure of the first element
  // that did not read.
  virtual Result<std::size_t> Use(std::size_t list) = 0;
  // Hands the list in use over to the page's handler (its answer) and forgets the lists.
  virtual Result<bool> Handle() = 0;
  // The size of one item as it is held, which the walk counts beside the pages' text.
  virtual std::size_t ItemSize() const = 0;

  // The most the items of the page being read may take, counted as each is made with what it
  // holds beside itself (its texts, lists and trees, on the meter while it counts the parse)
  // and a list's old room beside its new one while it grows, by the toolkit's rule
  // (toolkit::JsonListBound): past it, full() turns true and the parse ends after that
  // element (Stop).
  void Bound(std::uint64_t bytes) { bound_.Bound(bytes); }
  bool full() const { return bound_.full(); }
  // What the items read hold, their own bytes and what they keep beside them.
  std::uint64_t held() const { return bound_.held(); }

 protected:
  // The room of each list as it begins and the count of each item made in it.
  toolkit::JsonListBound& bound() { return bound_; }

 private:
  toolkit::JsonListBound bound_;
};

// Each element read into a T by the record reader's rules as it is parsed; the first one that
// fails the page fails the walk.
template <class T>
class PageRecords final : public PageItems {
 public:
  using Handler = std::function<Result<bool>(std::vector<T>&)>;
  explicit PageRecords(Handler handle) : handle_(std::move(handle)) {}

  void Begin(std::size_t list, std::size_t elements, std::size_t bytes) override {
    // Each record takes "{}" or "null" and a comma at least.
    At(list).most = bound().Begin(At(list).records, elements, bytes, 3);
  }
  void Element(std::size_t list, std::size_t, nlohmann::ordered_json& element) override {
    List& into = At(list);
    if (into.failure || full() || !bound().Charge(into.records, into.most)) return;
    if (auto read = toolkit::DecodeJsonValue(element, &into.records.emplace_back()); !read) {
      into.failure = read.error();
      std::vector<T>().swap(into.records);
    }
  }
  bool ElementEvents(std::size_t list, std::size_t, toolkit::JsonEvents& events) override {
    List& into = At(list);
    if (into.failure || full()) return true;
    const std::uint64_t held = this->held();
    if (!bound().Charge(into.records, into.most)) return true;
    Status read;
    if (!toolkit::DecodeJsonEvents(events, &into.records.emplace_back(), &read)) {
      into.records.pop_back();
      bound().Uncharge(held);
      return false;
    }
    if (!read) {
      into.failure = read.error();
      std::vector<T>().swap(into.records);
    }
    return true;
  }
  Result<std::size_t> Use(std::size_t list) override {
    used_ = list;
    if (At(list).failure) return Fail(*At(list).failure);
    return At(list).records.size();
  }
  Result<bool> Handle() override {
    auto answer = handle_(At(used_).records);
    lists_.clear();
    return answer;
  }
  std::size_t ItemSize() const override { return sizeof(T); }

 private:
  struct List {
    std::vector<T> records;
    std::optional<Error> failure;
    std::size_t most = std::numeric_limits<std::size_t>::max();  // that its text can make
  };
  List& At(std::size_t list) {
    if (lists_.size() <= list) lists_.resize(list + 1);
    return lists_[list];
  }
  Handler handle_;
  std::vector<List> lists_;
  std::size_t used_ = 0;
};

// A page body read in one pass (rest::ParsePageBody): its first JSON value without the
// elements of its "resources", which went to `items` as they were parsed, with room for
// `expected_items` (the page before's count; 0 for the first page). The parser's failure for
// a body that is no JSON.
Result<nlohmann::ordered_json> ParsePageBody(std::string_view body, PageItems& items,
                                             std::size_t expected_items = 0);

// A page read, and the number of its items (which `items` holds).
struct ReadPage {
  PaginatedResource page;
  std::size_t items = 0;
};
// The page of a value that ParsePageBody gave: DecodePage's failure, then that of Resources
// (no "resources", or one that is no list), then the first element's that did not read.
Result<ReadPage> TakePage(nlohmann::ordered_json& value, PageItems& items);

class Client {
 public:
  Client(std::string endpoint, sdk::plugin::PluginContext& context,
         std::shared_ptr<sdk::http::Client> http_client);

  // One exchange; on 401 one token refresh and one resend. A reply outside 200 to 299 gives
  // handleErrorResponse's error.
  Result<rest::Response> Send(const rest::Request& request, const rest::ResultTarget& result = {});

  // The url is a service path with its query; URL adds the base.
  Result<rest::Response> Get(std::string_view url, const rest::ResultTarget& result = {});
  Result<rest::Response> Put(std::string_view url, const nlohmann::ordered_json& body,
                             const rest::ResultTarget& result = {});
  Result<rest::Response> Patch(std::string_view url, const nlohmann::ordered_json& body,
                               const rest::ResultTarget& result = {});
  Result<rest::Response> Post(std::string_view url, const nlohmann::ordered_json& body,
                              const rest::ResultTarget& result = {});
  Result<rest::Response> Delete(std::string_view url);

  // Walks the pages from an absolute URL by their "next" links until a page is empty, has
  // no "next", or the handler says stop. A "next" on another scheme, host or port than the
  // first page's, or one that names a page of this walk again, ends it with an error: the
  // token is never sent elsewhere, and a looping service cannot keep us for ever.
  // No listing has nearly so many pages; a service that links a new page from every page
  // is stopped there with an error, and so is a walk that takes in more than
  // rest::kMaxListingBytes of pages and items (every handler here keeps what it is given),
  // before that page is handed on. A page's text and items are counted as they are read.
  Status GetPaginated(std::string_view url, const PageHandler& handle);
  // The same walk with each element read into a T while its page is parsed, so that a
  // large page is never held whole as a tree beside its records. A handler that keeps none
  // of them (`keeps` false: it makes its rows of each page) holds the earlier pages only as
  // their rows (rest::kListedRowBytes each), not their text and items.
  template <class T>
  Status GetPaginatedRecords(std::string_view url, typename PageRecords<T>::Handler handle,
                             bool keeps = true) {
    PageRecords<T> items(std::move(handle));
    return WalkPages(url, items, keeps);
  }
  Status WalkPages(std::string_view url, PageItems& items, bool keeps = true);
  static constexpr int kMaxPages = 10000;
  void SetMaxPages(int pages) { max_pages_ = pages; }
  void SetMaxListingBytes(std::uint64_t bytes) { max_listing_bytes_ = bytes; }

  // The base (RESOURCE_CATALOG_ENDPOINT when set, else the endpoint), then cleanPath of
  // the path; the path alone when the endpoint is empty.
  std::string URL(std::string_view path) const;

  const rest::Client& RestClient() const { return *rest_; }

 private:
  std::string endpoint_;
  sdk::plugin::PluginContext& context_;
  std::shared_ptr<sdk::http::Client> http_client_;
  std::unique_ptr<rest::Client> rest_;
  int max_pages_ = kMaxPages;
  std::uint64_t max_listing_bytes_ = rest::kMaxListingBytes;
};

// The HTTP client the plug-in context asks for.
std::shared_ptr<sdk::http::Client> httpClient(sdk::plugin::PluginContext& context);
// "User-Agent", "Authorization" (the identity token as stored) and "Accept-Language".
sdk::http::Header defaultHeader(sdk::plugin::PluginContext& context);
std::unique_ptr<Client> NewClient(std::string endpoint, sdk::plugin::PluginContext& context);

}  // namespace zt::catalog_plugin::api
