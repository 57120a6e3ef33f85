// Reading a message catalog: a JSON list of {"id", "translation"} records. Shared by the
// translation store and by the build tool that compiles the embedded catalogs into sorted
// tables, so both read a catalog the same way.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/error.h"

namespace zt::sdk::i18n {

struct CatalogRecord {
  std::string id;
  std::string translation;
};

// The records of a catalog, sorted by id (byte order), one per id. A later record of an
// id replaces an earlier one unless its translation is empty; members other than "id"
// and "translation" are ignored. Fails with kParse on anything that is not such a list.
Result<std::vector<CatalogRecord>> ParseCatalog(std::string_view json);

// The locale a catalog file holds: its base name up to the first dot, as a normalised
// language tag ("zh_Hans.all.json" gives "zh-hans").
std::string CatalogLocale(std::string_view file_name);

// "_" turned into "-", then lower case: "en_US" gives "en-us".
std::string NormalizeLocaleTag(std::string_view locale);

}  // namespace zt::sdk::i18n
