#include "api/clients/pagination.h"

#include <nlohmann/json.hpp>

#include "toolkit/json_parser.h"
#include "toolkit/url.h"

namespace zt::api::clients::pagination_detail {

std::shared_ptr<nlohmann::ordered_json> ParsePage(std::string_view body) {
  auto tree = toolkit::ParseJson(body, toolkit::JsonParseOptions{.first_value_only = true});
  if (!tree) return nullptr;
  return std::make_shared<nlohmann::ordered_json>(std::move(*tree));
}

RawPage SplitPage(std::shared_ptr<nlohmann::ordered_json> page, std::string_view items_key,
                  std::string_view next_key) {
  RawPage raw;
  if (page == nullptr || !page->is_object()) return raw;
  toolkit::JsonReader reader(*page);
  if (const nlohmann::ordered_json* next = reader.Find(next_key); next && next->is_string()) {
    raw.next = next->get<std::string>();
  }
  if (const nlohmann::ordered_json* items = reader.Find(items_key)) {
    // The tree is ours and goes away here: the item list moves out instead of being copied.
    raw.items = std::make_shared<nlohmann::ordered_json>(
        std::move(*const_cast<nlohmann::ordered_json*>(items)));
  }
  return raw;
}

Result<RawPage> ParsePageStreaming(std::string_view body, std::string_view items_key,
                                   std::string_view next_key, sdk::rest::PageSink& sink,
                                   std::size_t expected_items) {
  auto tree = sdk::rest::ParsePageBody(body, items_key, sink, expected_items);
  if (!tree) return Fail(tree.error());
  // Which list counts is found in the tree, as SplitPage finds it: a key given twice or in
  // two spellings leaves several lists, of which the one Find picks is used.
  RawPage raw =
      SplitPage(std::make_shared<nlohmann::ordered_json>(std::move(*tree)), items_key, next_key);
  if (raw.items != nullptr) {
    if (auto list = toolkit::StreamedListNumber(*raw.items)) {
      raw.list = list;
      raw.items = nullptr;
    }
  }
  return raw;
}

std::string NextPageTokenURL(std::string_view url, std::string_view token) {
  if (token.empty()) return "";
  auto parsed = toolkit::ParseUrl(url);
  if (!parsed) return "";
  toolkit::QueryValues query = toolkit::ParseQueryLenient(parsed->raw_query);
  query["pagetoken"] = {std::string(token)};
  parsed->raw_query = toolkit::EncodeQuery(query);
  parsed->force_query = false;
  return parsed->String();
}

std::string RelativeToBase(std::string_view next, std::string_view base_url) {
  if (base_url.empty()) return std::string(next);
  std::size_t at = next.find(base_url);
  if (at == std::string_view::npos) return std::string(next);
  return std::string(next.substr(at + base_url.size()));
}

Error MissingItemsError() { return Error("unexpected end of JSON input", ErrorKind::kParse); }

}  // namespace zt::api::clients::pagination_detail
