// The process-wide translation store that every catalog set (the SDK's, the shell's, the
// built-in plug-ins') loads into, and the translate function bound to one of its locales.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/i18n/catalog_records.h"
#include "sdk/i18n/compiled_catalogs.h"
#include "toolkit/error.h"
#include "toolkit/format_arg.h"

namespace zt::sdk::i18n {

// The fields of a message, filled into its {{.Name}} placeholders.
using Fields = toolkit::FormatArg::Map;

class TranslationStore;

// A translate function bound to one locale of a store. Cheap to copy. A default-made one
// knows no locale and gives every id back unchanged.
class TranslateFunc {
 public:
  TranslateFunc() = default;

  // The translation, unchanged; the id itself when the locale lacks it (or its text is empty).
  std::string operator()(std::string_view id) const;
  // The translation with its {{.Name}} fields filled from the map. An id the locale lacks
  // comes back as it is, fields unfilled; a field the map lacks stays as written.
  std::string operator()(std::string_view id, const Fields& fields) const;
  // As above, with the count added to the fields as "Count".
  std::string operator()(std::string_view id, std::int64_t count, Fields fields = {}) const;

  // The normalised locale tag ("de-de"), empty for a default-made function.
  std::string_view locale() const;
  // The stored text, or nullopt when the locale lacks the id.
  std::optional<std::string_view> Lookup(std::string_view id) const;

 private:
  friend class TranslationStore;
  struct Table;
  TranslateFunc(const TranslationStore* store, const Table* table) : store_(store), table_(table) {}

  const TranslationStore* store_ = nullptr;
  const Table* table_ = nullptr;
};

class TranslationStore {
 public:
  TranslationStore();
  ~TranslationStore();
  TranslationStore(const TranslationStore&) = delete;
  TranslationStore& operator=(const TranslationStore&) = delete;

  // The one store of the process.
  static TranslationStore& Global();

  // Adds a catalog's records under the locale of its file name ("fr_FR.all.json" gives
  // "fr-fr"). A record whose id is already present replaces the earlier text unless its
  // own text is empty; nothing is ever removed, so loading a catalog twice is harmless.
  void AddCompiled(std::string_view file_name, const CompiledCatalog& catalog);
  Status AddJson(std::string_view file_name, std::string_view json);

  // The translate function bound to a locale (normalised here, so "en_US" and "en-us" are
  // the same). A locale that nothing was loaded into yet translates nothing until it is.
  TranslateFunc Bind(std::string_view locale);

 private:
  friend class TranslateFunc;
  struct Layer;
  std::optional<std::string_view> Find(const TranslateFunc::Table& table,
                                       std::string_view id) const;
  TranslateFunc::Table& TableFor(const std::string& tag);

  mutable std::shared_mutex mutex_;
  std::map<std::string, std::unique_ptr<TranslateFunc::Table>, std::less<>> tables_;
};

}  // namespace zt::sdk::i18n
