#include "sdk/i18n/translation_store.h"

#include <algorithm>
#include <mutex>

#include "toolkit/template.h"

namespace zt::sdk::i18n {

// Each load adds a layer rather than merging into one map: a compiled catalog is used in
// place, so setting up a locale copies nothing. Lookups search the newest layer first and
// take the first non-empty text, which gives the same answer as merging would.
struct TranslationStore::Layer {
  const CompiledCatalog* compiled = nullptr;
  std::vector<CatalogRecord> records;  // sorted by id, when not compiled

  std::optional<std::string_view> Find(std::string_view id) const {
    if (compiled != nullptr) {
      std::size_t low = 0;
      std::size_t high = compiled->size;
      while (low < high) {
        std::size_t middle = low + (high - low) / 2;
        std::string_view candidate = compiled->Id(middle);
        if (candidate < id) {
          low = middle + 1;
        } else if (id < candidate) {
          high = middle;
        } else {
          return compiled->Translation(middle);
        }
      }
      return std::nullopt;
    }
    auto it = std::lower_bound(records.begin(), records.end(), id,
                               [](const CatalogRecord& r, std::string_view i) { return r.id < i; });
    if (it == records.end() || it->id != id) return std::nullopt;
    return std::string_view(it->translation);
  }
};

struct TranslateFunc::Table {
  std::string tag;
  std::vector<std::unique_ptr<TranslationStore::Layer>> layers;
};

TranslationStore::TranslationStore() = default;
TranslationStore::~TranslationStore() = default;

TranslationStore& TranslationStore::Global() {
  static TranslationStore* store = new TranslationStore();  // never destroyed: used at exit
  return *store;
}

TranslateFunc::Table& TranslationStore::TableFor(const std::string& tag) {
  auto it = tables_.find(tag);
  if (it == tables_.end()) {
    auto table = std::make_unique<TranslateFunc::Table>();
    table->tag = tag;
    it = tables_.emplace(tag, std::move(table)).first;
  }
  return *it->second;
}

void TranslationStore::AddCompiled(std::string_view file_name, const CompiledCatalog& catalog) {
  std::string tag = CatalogLocale(file_name);
  std::unique_lock lock(mutex_);
  auto& table = TableFor(tag);
  // Loading a catalog again gives its texts precedence once more: its layer moves to the
  // top, which answers as a second copy on top would, and keeps the layers few.
  auto loaded = std::find_if(table.layers.begin(), table.layers.end(),
                             [&](const auto& layer) { return layer->compiled == &catalog; });
  if (loaded != table.layers.end()) {
    std::rotate(loaded, loaded + 1, table.layers.end());
    return;
  }
  auto layer = std::make_unique<Layer>();
  layer->compiled = &catalog;
  table.layers.push_back(std::move(layer));
}

Status TranslationStore::AddJson(std::string_view file_name, std::string_view json) {
  auto records = ParseCatalog(json);
  if (!records) return Fail(records.error());
  std::string tag = CatalogLocale(file_name);
  auto layer = std::make_unique<Layer>();
  layer->records = std::move(*records);
  std::unique_lock lock(mutex_);
  TableFor(tag).layers.push_back(std::move(layer));
  return {};
}

TranslateFunc TranslationStore::Bind(std::string_view locale) {
  std::string tag = NormalizeLocaleTag(locale);
  std::unique_lock lock(mutex_);
  return TranslateFunc(this, &TableFor(tag));
}

std::optional<std::string_view> TranslationStore::Find(const TranslateFunc::Table& table,
                                                       std::string_view id) const {
  std::shared_lock lock(mutex_);
  std::optional<std::string_view> found;
  for (auto it = table.layers.rbegin(); it != table.layers.rend(); ++it) {
    auto text = (*it)->Find(id);
    if (!text) continue;
    if (!text->empty()) return text;
    found = text;  // present but empty: an older layer may still have a text
  }
  return found;
}

std::string_view TranslateFunc::locale() const {
  return table_ == nullptr ? std::string_view() : std::string_view(table_->tag);
}

std::optional<std::string_view> TranslateFunc::Lookup(std::string_view id) const {
  if (table_ == nullptr) return std::nullopt;
  return store_->Find(*table_, id);
}

std::string TranslateFunc::operator()(std::string_view id) const {
  auto text = Lookup(id);
  if (!text || text->empty()) return std::string(id);
  return std::string(*text);
}

std::string TranslateFunc::operator()(std::string_view id, const Fields& fields) const {
  auto text = Lookup(id);
  if (!text || text->empty()) return std::string(id);
  if (text->find("{{") == std::string_view::npos) return std::string(*text);
  toolkit::TemplateOptions options;
  options.missing_field = toolkit::MissingField::kKeepAction;
  options.name = "translation";
  auto filled = toolkit::RenderTemplate(*text, toolkit::FormatArg(fields), std::move(options));
  // A translation the template engine cannot read is shown as it stands.
  if (!filled) return std::string(*text);
  if (filled->empty()) return std::string(id);
  return std::move(*filled);
}

std::string TranslateFunc::operator()(std::string_view id, std::int64_t count,
                                      Fields fields) const {
  fields.insert_or_assign("Count", toolkit::FormatArg(count));
  return (*this)(id, fields);
}

}  // namespace zt::sdk::i18n
