/*
 * Finds texts by id in one locale's catalog and fills in their fields. Init chooses the locale,
 * loads its catalog into the process-wide store and binds a Translator to it. T uses the one
 * Translator kept in a locked slot, which start-up sets or the first use fills.
 */
#include "infra_plugin/i18n/i18n.h"

#include <mutex>

#include "platform/paths.h"
#include "sdk/i18n/asset.h"
#include "toolkit/template.h"

namespace zt::infra_plugin::i18n {
namespace {

constexpr sdk::i18n::AssetTable kPluginAssets("plugin/i18n/resources/", "i18n/infra/");

// `set` is needed because a default Translator is also a valid value, so `translate` alone cannot
// show whether the slot was filled.
struct TranslateSlot {
  std::mutex mutex;
  Translator translate;
  bool set = false;
};

// The slot is not freed, so static destructors can still translate at exit.
TranslateSlot& Slot() {
  static TranslateSlot* slot = new TranslateSlot();
  return *slot;
}

Translator MakeFor(std::string_view configured_locale) {
  zt::runtime::i18n::OSLocaleDetector detector;
  if (auto made = infra_plugin::i18n::Init(configured_locale, detector)) return *made;
  // The English catalog is compiled in, so this is reached only by a broken build.
  return Translator();
}

}  // namespace

std::string Translator::operator()(std::string_view id) const { return Render(id, nullptr); }

std::string Translator::operator()(std::string_view id, const Fields& fields) const {
  return Render(id, &fields);
}

// An id that is not found or has an empty text is returned before any rendering, even when fields
// were given.
std::string Translator::Render(std::string_view id, const Fields* fields) const {
  auto found = translate_.Lookup(id);
  if (!found || found->empty()) return std::string(id);
  if (found->find("{{") == std::string_view::npos) return std::string(*found);
  // Without fields the template still runs, over an empty map, so its placeholders are replaced
  // and do not show as raw braces.
  toolkit::FormatArg data = fields ? toolkit::FormatArg(*fields) : toolkit::FormatArg(Fields{});
  auto rendered = toolkit::RenderTemplate(*found, data);
  // Callers get a plain string, so a template that fails shows its error as the text.
  if (!rendered) return rendered.error().message();
  if (rendered->empty()) return std::string(id);
  return *rendered;
}

std::string CatalogAssetName(std::string_view locale) {
  return platform::JoinPath({"plugin", "i18n", "resources"}) + platform::PathSeparator() +
         std::string(locale) + ".all.json";
}

// Loading comes before binding, so a missing catalog is a failure here, which Init relies on to
// try another locale.
Result<Translator> InitWithLocale(std::string_view locale) {
  auto& store = sdk::i18n::TranslationStore::Global();
  if (auto loaded = kPluginAssets.Load(CatalogAssetName(locale), store); !loaded) {
    return Fail(loaded.error());
  }
  return Translator(store.Bind(locale));
}

Result<Translator> Init(std::string_view configured_locale,
                        const zt::runtime::i18n::Detector& detector) {
  // A locale written into the file by hand may have no catalog: detection decides then.
  if (!configured_locale.empty()) {
    if (auto made = InitWithLocale(configured_locale)) return made;
  }
  // The empty first argument keeps the configured locale, which has just failed, out of the
  // detection.
  return InitWithLocale(zt::runtime::i18n::DetermineLocale("", detector));
}

Result<std::string> Asset(std::string_view name) { return kPluginAssets.Asset(name); }
std::vector<std::string> AssetNames() { return kPluginAssets.AssetNames(); }

// The lock is held while the first Translator is made, so threads that arrive together load it
// once. MakeFor must not call T or Translate, as the mutex is not recursive. The caller gets a
// copy and renders outside the lock.
Translator Translate() {
  auto& slot = Slot();
  std::lock_guard lock(slot.mutex);
  if (!slot.set) {
    slot.translate = MakeFor("");
    slot.set = true;
  }
  return slot.translate;
}

void SetTranslate(Translator translate) {
  auto& slot = Slot();
  std::lock_guard lock(slot.mutex);
  slot.translate = translate;
  slot.set = true;
}

void InitTranslate(std::string_view configured_locale) { SetTranslate(MakeFor(configured_locale)); }

std::string T(std::string_view id) { return Translate()(id); }
std::string T(std::string_view id, const Fields& fields) { return Translate()(id, fields); }

}  // namespace zt::infra_plugin::i18n
