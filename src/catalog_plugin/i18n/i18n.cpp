/*
 * Chooses the locale, loads its catalog into the global translation store and keeps the bound
 * function that T calls. Start-up normally goes through InitTranslate; if T runs earlier,
 * Translate picks the detected locale itself. Both share one mutex-guarded slot.
 */
#include "catalog_plugin/i18n/i18n.h"

#include <mutex>

#include "sdk/i18n/asset.h"

namespace zt::catalog_plugin::i18n {
namespace {

// The first prefix must match the one AssetPath writes before the locale.
constexpr sdk::i18n::AssetTable kCatalogAssets("plugin/i18n/resources/", "i18n/catalog_plugin/");

std::string AssetPath(std::string_view locale) {
  return "plugin/i18n/resources/" + std::string(locale) + ".all.json";
}

// The flag is separate from the function so that a default-made TranslateFunc, stored after a
// failed Init, still counts as set and is not made again on each call.
struct TranslateSlot {
  std::mutex mutex;
  TranslateFunc translate;
  bool set = false;
};

// Never freed, so T still works while other static objects are being destroyed.
TranslateSlot& Slot() {
  static TranslateSlot* slot = new TranslateSlot();
  return *slot;
}

TranslateFunc MakeFor(std::string_view configured_locale) {
  detection::OSLocaleDetector detector;
  if (auto made = Init(configured_locale, detector)) return *made;
  return TranslateFunc();  // every catalog is compiled in: only a broken build gets here
}

}  // namespace

std::string normailizeLocale(std::string_view locale) { return runtime::i18n::LocaleKey(locale); }

std::string supportedLocale(std::string_view locale) {
  return runtime::i18n::SupportedLocale(locale);
}

std::string defaultLocaleForLang(std::string_view language) {
  return runtime::i18n::DefaultLocaleForLanguage(language);
}

Result<std::string> Asset(std::string_view path) { return kCatalogAssets.Asset(path); }

Status loadFromAsset(std::string_view locale) {
  return kCatalogAssets.Load(AssetPath(locale), sdk::i18n::TranslationStore::Global());
}

Result<TranslateFunc> initWithLocale(std::string_view locale) {
  // Loading comes first so that the store holds the locale's texts when Bind is called.
  if (auto loaded = loadFromAsset(locale); !loaded) return Fail(loaded.error());
  return sdk::i18n::TranslationStore::Global().Bind(locale);
}

// The full tag is tried before the bare language: if "pt-PT" fits no supported locale, "pt" still
// gives "pt_BR".
std::string DetectedLocale(const detection::Detector& detector) {
  if (std::string locale = supportedLocale(detector.DetectLocale()); !locale.empty()) return locale;
  if (std::string locale = defaultLocaleForLang(detector.DetectLanguage()); !locale.empty()) {
    return locale;
  }
  return "en_US";
}

Result<TranslateFunc> Init(std::string_view configured_locale,
                           const detection::Detector& detector) {
  // Only a file edited by hand names a locale without a catalog: detection decides then.
  if (!configured_locale.empty()) {
    if (auto made = initWithLocale(configured_locale)) return made;
  }
  return initWithLocale(DetectedLocale(detector));
}

// MakeFor runs before SetTranslate takes the lock, so loading a catalog does not block callers of
// T.
void InitTranslate(std::string_view configured_locale) { SetTranslate(MakeFor(configured_locale)); }

void SetTranslate(TranslateFunc translate) {
  auto& slot = Slot();
  std::lock_guard lock(slot.mutex);
  slot.translate = translate;
  slot.set = true;
}

TranslateFunc Translate() {
  auto& slot = Slot();
  std::lock_guard lock(slot.mutex);
  if (!slot.set) {
    // Here the lock is held while the catalog loads, so that concurrent first calls load it once.
    // Nothing that MakeFor reaches may call T or SetTranslate, because the mutex is not recursive.
    slot.translate = MakeFor("");
    slot.set = true;
  }
  return slot.translate;
}

// Translate returns a copy, so the lock is already released when the text is looked up.
std::string T(std::string_view id) { return Translate()(id); }
std::string T(std::string_view id, const Fields& fields) { return Translate()(id, fields); }

}  // namespace zt::catalog_plugin::i18n
