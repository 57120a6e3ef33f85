// Page bodies read in one pass over any bytes: the lists handed over element by element
// rebuild exactly the tree the whole-document parser gives (or both fail alike), and the
// platform's and the catalog's pages give the same records, next links and failures read
// in one pass as read from their whole tree, whether each element is read from its events
// or from its own tree, and within a room for what their records hold unless they pass it.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "api/clients/pagination.h"
#include "api/models/resource/service_instance.h"
#include "api/resources/identity.h"
#include "api/resources/users.h"
#include "catalog_plugin/api/client.h"
#include "catalog_plugin/models/entry.h"
#include "fuzz_target.h"
#include "sdk/rest/page_parser.h"
#include "toolkit/json_parser.h"
#include "toolkit/json_record.h"

namespace streamed_pages_target {

using namespace zt;
using nlohmann::ordered_json;

namespace {

constexpr toolkit::JsonParseOptions kFirstValue{.first_value_only = true};

// The one-pass tree with each list marker replaced by the elements handed over for it.
Result<ordered_json> Reassembled(std::string_view body, std::string_view key) {
  std::vector<ordered_json::array_t> lists;
  std::vector<std::size_t> counted;  // the elements each list was announced with
  bool in_order = true;
  toolkit::JsonListStream stream{
      .streams = [key](std::string_view name) { return toolkit::JsonKeyMatches(name, key); },
      .element =
          [&](std::size_t list, std::size_t index, ordered_json& element) {
            in_order = in_order && list < lists.size() && index == lists[list].size();
            if (list < lists.size()) lists[list].push_back(std::move(element));
          },
      .begin =
          [&](std::size_t list, std::size_t elements, std::size_t bytes) {
            in_order = in_order && list == lists.size() && bytes <= body.size();
            lists.emplace_back();
            counted.push_back(elements);
          },
      .element_events = nullptr,
      .expected_elements = 3};
  auto tree = toolkit::ParseJsonStreamingLists(body, kFirstValue, stream);
  ZT_FUZZ_CHECK(in_order);
  if (!tree || !tree->is_object()) return tree;
  // Every list was announced with the count it was expected to have; none is counted ahead.
  for (std::size_t count : counted) ZT_FUZZ_CHECK(count == stream.expected_elements);
  for (auto& [name, value] : tree->items()) {
    if (auto list = toolkit::StreamedListNumber(value)) {
      value = *list < lists.size() ? ordered_json(std::move(lists[*list])) : ordered_json::array();
    }
  }
  return tree;
}

template <class T>
std::string Written(const std::vector<T>& items) {
  auto text = toolkit::EncodeJson(items);
  return text ? *text : "unwritable: " + text.error().message();
}

template <class T>
std::string Outcome(const Result<api::clients::Page<T>>& page) {
  if (!page) return "failure: " + page.error().message();
  return Written(page->items) + " next " + page->next_url;
}

// The records of a page read in one pass, each element from its own tree.
template <class T>
class ElementTrees final : public sdk::rest::PageSink {
 public:
  void Begin(std::size_t list, std::size_t elements, std::size_t bytes) override {
    records.Begin(list, elements, bytes);
  }
  void Element(std::size_t list, std::size_t index, ordered_json& element) override {
    records.Read(list, index, element);
  }
  bool ElementEvents(std::size_t, std::size_t, toolkit::JsonEvents&) override { return false; }
  toolkit::JsonListRecords<T> records;
};

template <class T>
std::string ItemsOutcome(const Result<std::vector<T>>& items, const std::string& next) {
  if (!items) return "failure: " + items.error().message();
  return Written(*items) + " next " + next;
}

// The items and next-page text of one layout, from the whole tree, and in one pass from each
// element's events (where the record allows) and from each element's tree.
template <class T>
void CheckItems(std::string_view body, std::string_view items_key, std::string_view next_key) {
  namespace paging = api::clients::pagination_detail;
  auto tree = toolkit::ParseJson(body, kFirstValue);
  if (!tree) return;
  paging::RawPage whole =
      paging::SplitPage(std::make_shared<ordered_json>(std::move(*tree)), items_key, next_key);
  const std::string by_tree = ItemsOutcome(paging::DecodeItems<T>(whole), whole.next);
  paging::ListRecords<T> by_events;
  auto events = paging::ParsePageStreaming(body, items_key, next_key, by_events);
  ElementTrees<T> by_trees;
  auto trees = paging::ParsePageStreaming(body, items_key, next_key, by_trees);
  ZT_FUZZ_CHECK(events.has_value() && trees.has_value());
  const std::string from_events =
      ItemsOutcome(paging::DecodeItems<T>(*events, &by_events.records), events->next);
  const std::string from_trees =
      ItemsOutcome(paging::DecodeItems<T>(*trees, &by_trees.records), trees->next);
  ZT_FUZZ_CHECK_MSG(from_events == by_tree, from_events + "\n" + by_tree);
  ZT_FUZZ_CHECK_MSG(from_trees == by_tree, from_trees + "\n" + by_tree);
}

template <class T>
void CheckPlatformPage(const api::clients::PaginatedResourcesHandler<T>& handler,
                       std::string_view body) {
  const std::string url = "/v1/things?a=1";
  std::string by_tree;
  if (auto tree = toolkit::ParseJson(body, kFirstValue); !tree) {
    by_tree = "no JSON: " + tree.error().message();
  } else {
    by_tree = Outcome(handler.ResourcesOf(std::make_shared<ordered_json>(std::move(*tree)), url));
  }
  std::string in_one_pass;
  std::optional<Result<api::clients::Page<T>>> page;
  if (auto read = handler.ReadBody(body, url, &page); !read) {
    in_one_pass = "no JSON: " + read.error().message();
  } else {
    in_one_pass = Outcome(*page);
  }
  ZT_FUZZ_CHECK_MSG(in_one_pass == by_tree, in_one_pass + "\n" + by_tree);
  // Within a room for what its records hold, the page is the same, unless they pass it.
  for (std::uint64_t room : {std::uint64_t{body.size()}, std::uint64_t{body.size()} * 16}) {
    std::optional<Result<api::clients::Page<T>>> bounded;
    bool full = false;
    std::string within;
    if (auto read = handler.ReadBody(body, url, &bounded, room, &full); !read) {
      within = "no JSON: " + read.error().message();
    } else {
      within = Outcome(*bounded);
    }
    if (!full) ZT_FUZZ_CHECK_MSG(within == by_tree, within + "\n" + by_tree);
  }
}

void CheckCatalogPage(std::string_view body) {
  using catalog_plugin::models::Entry;
  namespace catalog = catalog_plugin::api;
  std::string by_tree;
  if (auto tree = toolkit::ParseJson(body, kFirstValue); !tree) {
    by_tree = "no JSON: " + tree.error().message();
  } else if (auto page = catalog::DecodePage(*tree); !page) {
    by_tree = "failure: " + page.error().message();
  } else if (auto elements = catalog::Resources(*page); !elements) {
    by_tree = "failure: " + elements.error().message();
  } else {
    std::vector<Entry> entries(elements->size());
    for (std::size_t i = 0; i < entries.size() && by_tree.empty(); ++i) {
      auto read = toolkit::DecodeJsonValue((*elements)[i], &entries[i]);
      if (!read) by_tree = "failure: " + read.error().message();
    }
    if (by_tree.empty()) by_tree = Written(entries) + " next " + page->Next;
  }

  std::string in_one_pass;
  std::vector<Entry> handed;
  catalog::PageRecords<Entry> items([&handed](std::vector<Entry>& entries) {
    handed = std::move(entries);
    return Result<bool>(true);
  });
  if (auto tree = catalog::ParsePageBody(body, items); !tree) {
    in_one_pass = "no JSON: " + tree.error().message();
  } else if (auto read = catalog::TakePage(*tree, items); !read) {
    in_one_pass = "failure: " + read.error().message();
  } else {
    if (read->items > 0) ZT_FUZZ_CHECK(items.Handle().has_value());
    ZT_FUZZ_CHECK(handed.size() == read->items);
    in_one_pass = Written(handed) + " next " + read->page.Next;
  }
  ZT_FUZZ_CHECK_MSG(in_one_pass == by_tree, in_one_pass + "\n" + by_tree);
}

}  // namespace

ZT_FUZZ_TARGET(streamed_pages) {
  for (std::string_view key : {"resources", "items"}) {
    auto whole = toolkit::ParseJson(data, kFirstValue);
    auto rebuilt = Reassembled(data, key);
    ZT_FUZZ_CHECK(whole.has_value() == rebuilt.has_value());
    if (whole && rebuilt) ZT_FUZZ_CHECK(*whole == *rebuilt);
    if (!whole && !rebuilt) ZT_FUZZ_CHECK(whole.error().message() == rebuilt.error().message());
  }
  CheckPlatformPage(
      *api::clients::NewRCPaginatedResources<api::models::resource::ServiceInstance>(), data);
  CheckPlatformPage(*api::clients::NewIAMPaginatedResources<api::resources::UserResource>(), data);
  CheckCatalogPage(data);
  CheckItems<api::models::resource::ServiceInstance>(data, "resources", "next_url");
  CheckItems<catalog_plugin::models::Entry>(data, "items", "nextPageToken");
  CheckItems<api::resources::APIKeyResource>(data, "items", "nextPageToken");
}

}  // namespace streamed_pages_target
