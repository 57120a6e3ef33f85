/*
 * Carries out the repository's calls as requests to the catalog service through one owned Client.
 * Single-resource calls mostly build a bare path with BarePath and hand it to a client verb, which
 * adds the base; listings and DrillDown start from the client's full URL. Listings are walked page
 * by page, and their handlers either collect the elements, reduce entry trees to their leaves or
 * pass leaves to a callback. A global call adds account=global to the query. Query and
 * SearchOption turn search terms into request parameters, and failures come back as the Result's
 * error.
 */
#include "catalog_plugin/api/repository.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <nlohmann/json.hpp>

#include "api/clients/api_client.h"
#include "catalog_plugin/api/client.h"
#include "sdk/rest/request.h"
#include "toolkit/format.h"
#include "toolkit/text.h"
#include "toolkit/url.h"

namespace zt::catalog_plugin::api {
namespace {

using models::Entry;
using nlohmann::ordered_json;
using zt::api::clients::PathSegment;

constexpr std::string_view kEntries = "/api/v1";

std::string EntryPath(std::string_view id, std::string_view rest = "") {
  return std::string(kEntries) + "/" + PathSegment(id) + std::string(rest);
}

// A global scope overwrites any "account" already in `values`; otherwise the values come back
// unchanged, so an empty set stays empty.
toolkit::QueryValues Scope(bool global, toolkit::QueryValues values = {}) {
  if (global) values["account"] = {"global"};
  return values;
}

// A service path with its query, for the client's verbs, which add the base.
Result<std::string> BarePath(std::string_view path, const toolkit::QueryValues& values) {
  auto url = toolkit::ParseUrl(path);
  if (!url) return Fail(toolkit::Sprintf("Error parsing URL: %v", url.error().message()));
  // The query is replaced, not extended: whatever query `path` brought along is lost, so
  // parameters belong in `values`.
  url->raw_query = toolkit::EncodeQuery(values);
  return url->String();
}

// The target holds a reference to `record` and fills it while the reply is handled, so the record
// must outlive the exchange. The decoder's failure is handed back as the target's result.
template <typename Record>
rest::ResultTarget RecordTarget(Record& record) {
  return rest::ResultTarget::Json(
      [&record](const ordered_json& value) { return toolkit::DecodeJsonValue(value, &record); });
}

// Visits the leaves below an entry depth first, or the entry itself when it has none: as
// `Entry&`, a leaf may be moved out, which leaves the tree in pieces.
template <class EntryType, class Visit>
void VisitLeaves(EntryType& entry, Visit&& visit) {
  // This test also guards the dereference of Children below. For a root with children A and B,
  // where B holds C, the visit gives A and then C; the root and B are skipped.
  if (!entry.HasChildren()) {
    visit(entry);
    return;
  }
  for (EntryType& child : *entry.Children) VisitLeaves(child, visit);
}

// Afterwards the parents still hold their children, but as moved-from shells, so the tree must not
// be read again.
void TakeLeaves(Entry& entry, std::vector<Entry>& leaves) {
  VisitLeaves(entry, [&leaves](Entry& leaf) { leaves.push_back(std::move(leaf)); });
}

// The leaves of a page's entries: the page itself when every entry is one, else moved into
// room for them all.
std::vector<Entry> PageLeaves(std::vector<Entry>& page) {
  // The flat case hands over the page's own buffer without touching a record. Either way the
  // caller's page is spent afterwards.
  if (std::none_of(page.begin(), page.end(),
                   [](const Entry& entry) { return entry.HasChildren(); })) {
    return std::move(page);
  }
  // Counting first lets a single reserve hold every leaf, so push_back does not reallocate and
  // move the records again. A page of A and B, with B holding C and D, counts 3.
  std::size_t count = 0;
  for (const Entry& entry : page) VisitLeaves(entry, [&count](const Entry&) { ++count; });
  std::vector<Entry> leaves;
  leaves.reserve(count);
  for (Entry& entry : page) TakeLeaves(entry, leaves);
  return leaves;
}

class resourceCatalogRepository final : public ResourceCatalogRepository {
 public:
  // Takes sole ownership of the client. The methods use it without a test, so it must not be null.
  explicit resourceCatalogRepository(std::unique_ptr<Client> client)
      : apiClient(std::move(client)) {}

  Status Create(const ordered_json& body, std::string_view, bool global) override {
    auto path = BarePath(kEntries, Scope(global));
    if (!path) return Fail(path.error());
    return Done(apiClient->Post(*path, body));
  }

  Status Delete(std::string_view id, bool global) override {
    auto path = BarePath(EntryPath(id), Scope(global));
    if (!path) return Fail(path.error());
    return Done(apiClient->Delete(*path));
  }

  Result<Entry> DrillDown(std::string_view id, int depth, bool global) override {
    auto request = rest::GetRequest(apiClient->URL(EntryPath(id)));
    // A negative depth asks for "*"; zero and above are sent as the number, so Get, which passes
    // 0, sends depth=0.
    request.Query("include", "*").Query("depth", depth >= 0 ? std::to_string(depth) : "*");
    if (global) request.Query("account", "global");
    Entry entry;
    // Send takes the absolute URL made above, unlike the verbs, which add the base themselves. The
    // entry is returned only when both the exchange and the decoding succeeded.
    if (auto sent = apiClient->Send(request, RecordTarget(entry)); !sent) return Fail(sent.error());
    return entry;
  }

  Result<Entry> Get(std::string_view id, bool global) override { return DrillDown(id, 0, global); }

  Result<std::map<std::string, ordered_json>> GetAccountInfo(std::string_view id,
                                                             bool global) override {
    std::map<std::string, ordered_json> info;
    // This path lies beside "/api/v1", not below it, so EntryPath cannot build it and the id goes
    // through PathSegment here.
    auto path = BarePath("/resolve/" + PathSegment(id) + "/accounts", Scope(global));
    if (!path) return Fail(path.error());
    if (auto sent = apiClient->Get(*path, RecordTarget(info)); !sent) return Fail(sent.error());
    return info;
  }

  Result<std::vector<Entry>> GetLocations(bool global) override {
    SearchOption option;
    option.Query = api::Query().Filter("kind", "geography");
    option.SortBy = "displayname";
    option.Desending = true;
    auto url = SearchURL(&option, global);
    if (!url) return Fail(toolkit::Sprintf("Error parsing URL: %v", url.error().message()));
    // False keeps each entry whole with its children; the pages are then joined into the one
    // vector returned.
    auto locations = WalkEntries(*url, false);
    if (!locations) return Fail(locations.error());
    return std::move(*locations).Flatten();
  }

  Result<std::vector<ordered_json>> GetRaw(std::string_view id, bool children,
                                           bool global) override {
    std::vector<ordered_json> items;
    // Without children the result is a list of exactly one value, whatever its JSON type; the
    // object test below applies to the child listing alone.
    if (!children) {
      auto path = BarePath(EntryPath(id), Scope(global, {{"include", {"*"}}}));
      if (!path) return Fail(path.error());
      ordered_json value;
      auto sent = apiClient->Get(*path, rest::ResultTarget::JsonValue(&value));
      if (!sent) return Fail(sent.error());
      items.push_back(std::move(value));
      return items;
    }
    auto url = toolkit::ParseUrl(apiClient->URL(EntryPath(id, "/*")));
    if (!url) return Fail(toolkit::Sprintf("Error parsing URL: %v", url.error().message()));
    url->raw_query = toolkit::EncodeQuery(Scope(global, {{"include", {"*"}}}));
    // Returning false is a normal end, not an error: a page of {..}, 3, {..} adds its first
    // element, asks for no further page and still returns the items gathered so far.
    auto walked = apiClient->GetPaginated(
        url->String(), [&items](std::vector<ordered_json>& page) -> Result<bool> {
          for (auto& element : page) {
            // The first element that is no object ends the listing.
            if (!element.is_object()) return false;
            items.push_back(std::move(element));
          }
          return true;
        });
    if (!walked) return Fail(walked.error());
    return items;
  }

  Result<models::Visibility> GetVisibility(std::string_view id, bool global) override {
    models::Visibility visibility;
    auto path = BarePath(EntryPath(id, "/visibility"), Scope(global));
    if (!path) return Fail(path.error());
    if (auto sent = apiClient->Get(*path, RecordTarget(visibility)); !sent) {
      return Fail(sent.error());
    }
    return visibility;
  }

  Result<models::AccountSearchResponse> ResolveEmailToID(std::string_view id,
                                                         std::string_view email,
                                                         bool global) override {
    models::AccountSearchResponse account;
    auto path =
        BarePath("/resolve/" + PathSegment(id) + "/email/" + PathSegment(email), Scope(global));
    if (!path) return Fail(path.error());
    if (auto sent = apiClient->Get(*path, RecordTarget(account)); !sent) {
      return Fail(sent.error());
    }
    return account;
  }

  // keep_tree is the inverse of WalkEntries' leaves_only: without it, parents are dropped and
  // their leaves take their place in the same order.
  Result<rest::Listing<Entry>> Search(const SearchOption* option, bool global,
                                      bool keep_tree) override {
    auto url = SearchURL(option, global);
    if (!url) return Fail(url.error());
    return WalkEntries(*url, !keep_tree);
  }

  // `each` gets a reference into the page being handled, so it must copy what it wants to keep.
  // Pages are handed on as the walk goes, so when a later page fails, `each` has already seen the
  // leaves of the earlier ones.
  Status EachSearchLeaf(const SearchOption* option, bool global,
                        const std::function<void(const Entry&)>& each) override {
    auto url = SearchURL(option, global);
    if (!url) return Fail(url.error());
    // keeps is false because nothing of a page is held once its leaves were visited, so the walk
    // counts earlier pages as rows, not as text and items.
    return apiClient->GetPaginatedRecords<Entry>(
        *url,
        [&each](std::vector<Entry>& page) -> Result<bool> {
          for (const Entry& entry : page) VisitLeaves(entry, each);
          return true;
        },
        /*keeps=*/false);
  }

  // Unlike GetRaw, this takes every element whatever its JSON type. A failure on a later page
  // discards what was gathered.
  Result<std::vector<ordered_json>> SearchRaw(const SearchOption* option, bool global) override {
    auto url = SearchURL(option, global);
    if (!url) return Fail(url.error());
    std::vector<ordered_json> items;
    auto walked = apiClient->GetPaginated(*url, [&items](std::vector<ordered_json>& page) {
      items.insert(items.end(), std::make_move_iterator(page.begin()),
                   std::make_move_iterator(page.end()));
      return Result<bool>(true);
    });
    if (!walked) return Fail(walked.error());
    return items;
  }

  Status SetVisibility(std::string_view id, const ordered_json& body, bool global) override {
    auto path = BarePath(EntryPath(id, "/visibility"), Scope(global));
    if (!path) return Fail(path.error());
    return Done(apiClient->Put(*path, body));
  }

  Status Update(std::string_view id, const ordered_json& body, bool global) override {
    auto path = BarePath(EntryPath(id), Scope(global));
    if (!path) return Fail(path.error());
    return Done(apiClient->Put(*path, body));
  }

 private:
  // Drops the reply of a call whose caller needs only success or the error.
  static Status Done(const Result<rest::Response>& sent) {
    if (!sent) return Fail(sent.error());
    return {};
  }

  // The first page's URL of a search: the base, "/api/v1" and the sorted, encoded query.
  Result<std::string> SearchURL(const SearchOption* option, bool global) const {
    // The walk needs an absolute URL to start from, so the base is added here. A null option
    // leaves a search with just "include" and, if global, "account".
    auto request = rest::GetRequest(apiClient->URL(kEntries));
    request.Query("include", "*");
    if (option != nullptr) option->makeRequest(request);
    if (global) request.Query("account", "global");
    auto built = request.Build();
    if (!built) return Fail(built.error());
    return built->url;
  }

  // `leaves_only`: each page's entries become the leaves of their trees.
  Result<rest::Listing<Entry>> WalkEntries(const std::string& url, bool leaves_only) {
    rest::Listing<Entry> entries;
    // Each entry is read as its page is parsed, so a large page is never held whole as a
    // tree, and stays in its page's buffer, so no record is moved into a growing list.
    auto walked = apiClient->GetPaginatedRecords<Entry>(
        url, [&entries, leaves_only](std::vector<Entry>& page) -> Result<bool> {
          // Both branches empty the page, which is fine since the walk forgets its lists after the
          // handler returns.
          entries.Add(leaves_only ? PageLeaves(page) : std::move(page));
          return true;
        });
    if (!walked) return Fail(walked.error());
    return entries;
  }

  std::unique_ptr<Client> apiClient;
};

}  // namespace

Query& Query::Keyword(std::string keyword) {
  keywords_.push_back(std::move(keyword));
  return *this;
}

// One value is held per key: setting the same key again replaces the earlier value, while keywords
// accumulate in call order.
Query& Query::Filter(std::string key, std::string value) {
  filter_[std::move(key)] = std::move(value);
  return *this;
}

Query& Query::Filter(std::string key, bool value) {
  // The explicit std::string matters: of the two overloads here, a bare literal would prefer this
  // one, since pointer to bool beats a conversion to a class, and the call would recurse without
  // end.
  return Filter(std::move(key), std::string(value ? "true" : "false"));
}

// Keywords "db" and "fast" with the filter kind=service give "db fast kind:service". Without
// keywords the text starts with the filter's blank, which Trim removes.
std::string Query::String() const {
  std::string text = toolkit::Join(keywords_, " ");
  for (const auto& [key, value] : filter_) text += " " + key + ":" + value;
  return std::string(toolkit::Trim(text));
}

rest::Request& SearchOption::makeRequest(rest::Request& request) const {
  if (!SortBy.empty()) request.Query("sort-by", SortBy);
  if (Desending) request.Query("descending", "true");
  // A Query that is set is sent even when its text is empty; only an unset one leaves "q" out.
  if (Query) request.Query("q", Query->String());
  return request;
}

std::vector<Entry> getLeafEntry(const Entry& entry) {
  std::vector<Entry> leaves;
  // TakeLeaves moves the leaves out, so it works on a copy and the caller's entry stays whole. An
  // entry without children yields a copy of itself.
  Entry tree = entry;
  TakeLeaves(tree, leaves);
  return leaves;
}

std::unique_ptr<ResourceCatalogRepository> NewResourceCatalogRepository(
    std::unique_ptr<Client> client) {
  return std::make_unique<resourceCatalogRepository>(std::move(client));
}

// The client keeps the context by reference, so the context must outlive the repository made here.
std::unique_ptr<ResourceCatalogRepository> NewResourceCatalogRepository(
    sdk::plugin::PluginContext& context) {
  return NewResourceCatalogRepository(NewClient(resourceCatalogEndpoint(context), context));
}

}  // namespace zt::catalog_plugin::api
