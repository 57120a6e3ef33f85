/*
 * Parses a JSON catalog into sorted, unique records and derives the locale tag that a catalog is
 * stored under. File names and caller-supplied locales go through the same normalisation, which is
 * what lets a later bind find the table an earlier load filled.
 */
#include "sdk/i18n/catalog_records.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

namespace zt::sdk::i18n {

Result<std::vector<CatalogRecord>> ParseCatalog(std::string_view json) {
  nlohmann::json document = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) return Fail("invalid JSON", ErrorKind::kParse);
  if (!document.is_array()) return Fail("a catalog must be a JSON list", ErrorKind::kParse);
  // The map gives both guarantees of the result: one record per id, in the byte order that binary
  // searches over the records rely on.
  std::map<std::string, std::string, std::less<>> table;
  for (const auto& element : document) {
    if (!element.is_object()) return Fail("a catalog record must be an object", ErrorKind::kParse);
    auto id = element.find("id");
    if (id == element.end() || !id->is_string()) {
      return Fail("a catalog record lacks its \"id\"", ErrorKind::kParse);
    }
    std::string translation;
    if (auto text = element.find("translation"); text != element.end()) {
      if (!text->is_string()) {
        return Fail("the \"translation\" of a catalog record must be a string", ErrorKind::kParse);
      }
      translation = text->get<std::string>();
    }
    // The text is copied in, not moved, so it is still intact for the next line when the id
    // exists. "x" then "" keeps "x"; "" then "y" gives "y".
    auto [slot, inserted] = table.try_emplace(id->get<std::string>(), translation);
    if (!inserted && !translation.empty()) slot->second = std::move(translation);
  }
  std::vector<CatalogRecord> records;
  records.reserve(table.size());
  for (auto& [id, translation] : table) records.push_back({id, std::move(translation)});
  return records;
}

std::string NormalizeLocaleTag(std::string_view locale) {
  std::string tag(locale);
  for (char& c : tag) {
    if (c == '_') c = '-';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return tag;
}

std::string CatalogLocale(std::string_view file_name) {
  std::size_t slash = file_name.find_last_of("/\\");
  if (slash != std::string_view::npos) file_name.remove_prefix(slash + 1);
  // Without a dot, find gives npos and the whole base name is used.
  return NormalizeLocaleTag(file_name.substr(0, file_name.find('.')));
}

}  // namespace zt::sdk::i18n
