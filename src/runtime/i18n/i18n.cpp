/*
 * Chooses a locale, loads its catalog into the global store and holds the process-wide function
 * through which T translates. Init and InitWithLocale only return a function; it takes effect once
 * it is given to SetTranslate. If T is called before that, the English catalog is loaded and
 * installed on the spot.
 */
#include "runtime/i18n/i18n.h"

#include <mutex>

#include "platform/paths.h"
#include "platform/system.h"
#include "sdk/i18n/asset.h"
#include "toolkit/text.h"

namespace zt::runtime::i18n {

// The order counts: DefaultLocaleForLanguage takes the first entry of a language, so "zh" gives
// zh_Hans and not zh_Hant.
const std::array<std::string_view, 10> kSupportedLocales = {
    "de_DE", "en_US", "es_ES", "fr_FR", "it_IT", "ja_JP", "ko_KR", "pt_BR", "zh_Hans", "zh_Hant"};

namespace {

constexpr sdk::i18n::AssetTable kCoreAssets("zantrel/i18n/resources/", "i18n/core/");

using toolkit::ToLowerASCII;

struct TranslateSlot {
  std::mutex mutex;
  TranslateFunc translate;
  // Kept apart from the function itself, so a failed load of English is also remembered and not
  // tried again at every text.
  bool set = false;
};

TranslateSlot& Slot() {
  // Never deleted, so texts can still be translated while other static objects are being destroyed
  // at exit.
  static TranslateSlot* slot = new TranslateSlot();
  return *slot;
}

}  // namespace

std::string OSLocaleDetector::DetectLocale() const {
  std::string locale = platform::DetectOsLocale();
  // DetectLanguage depends on this step, as it cuts at the first dash: "de_DE" becomes "de-DE" and
  // then "de". Without a dash the whole text is the language.
  for (char& c : locale) {
    if (c == '_') c = '-';
  }
  return locale;
}

std::string OSLocaleDetector::DetectLanguage() const {
  std::string locale = DetectLocale();
  return locale.substr(0, locale.find('-'));
}

std::string LocaleKey(std::string_view tag) {
  std::string text(tag);
  // Only the first dash is changed: "pt-BR" gives "pt_br", but "zh-Hans-CN" gives "zh_hans-cn",
  // which equals no supported locale and leaves the choice to the language.
  if (std::size_t dash = text.find('-'); dash != std::string::npos) text[dash] = '_';
  return ToLowerASCII(text);
}

std::string SupportedLocale(std::string_view tag) {
  const std::string key = LocaleKey(tag);
  for (std::string_view locale : kSupportedLocales) {
    if (ToLowerASCII(locale) == key) return std::string(locale);
  }
  // These regions have no entry of their own and are led to the script they use. The key is
  // already in lower case, so the names compared here must be too.
  if (key == "zh_cn" || key == "zh_sg") return "zh_Hans";
  if (key == "zh_hk" || key == "zh_tw") return "zh_Hant";
  return "";
}

std::string NormalizeLocale(std::string_view tag) {
  std::string supported = SupportedLocale(tag);
  // An unsupported tag still comes back in one form: "nl-NL" gives "nl_nl".
  return supported.empty() ? LocaleKey(tag) : supported;
}

bool IsSupportedLocale(std::string_view locale) {
  // Case is ignored but the separator is not: "de_de" passes and "de-DE" does not, so a raw tag
  // goes through NormalizeLocale first.
  std::string lower = ToLowerASCII(locale);
  for (std::string_view supported : kSupportedLocales) {
    if (ToLowerASCII(supported) == lower) return true;
  }
  return false;
}

std::string DefaultLocaleForLanguage(std::string_view language) {
  if (language.empty()) return "";
  std::string lower = ToLowerASCII(language);
  for (std::string_view locale : kSupportedLocales) {
    if (locale.substr(0, 2) == lower) return std::string(locale);
  }
  return "";
}

std::string DetermineLocale(std::string_view configured_locale, const Detector& detector) {
  // A configured locale is returned unchanged. A detected "de-AT" becomes "de_at", is not
  // supported and ends as de_DE through its language; "nl-NL" finds neither and ends as en_US.
  if (!configured_locale.empty()) return std::string(configured_locale);
  std::string locale = NormalizeLocale(detector.DetectLocale());
  if (IsSupportedLocale(locale)) return locale;
  std::string by_language = DefaultLocaleForLanguage(detector.DetectLanguage());
  if (!by_language.empty()) return by_language;
  return "en_US";
}

std::string CatalogAssetName(std::string_view locale) {
  return platform::JoinPath({"zantrel", "i18n", "resources"}) + platform::PathSeparator() +
         std::string(locale) + ".all.json";
}

Result<TranslateFunc> InitWithLocale(std::string_view locale) {
  auto& store = sdk::i18n::TranslationStore::Global();
  // Binding follows only a successful load; otherwise the load's error is passed on.
  if (auto loaded = kCoreAssets.Load(CatalogAssetName(locale), store); !loaded) {
    return Fail(loaded.error());
  }
  return store.Bind(locale);
}

Result<TranslateFunc> Init(std::string_view configured_locale, const Detector& detector) {
  return InitWithLocale(DetermineLocale(configured_locale, detector));
}

Result<std::string> Asset(std::string_view name) { return kCoreAssets.Asset(name); }
std::vector<std::string> AssetNames() { return kCoreAssets.AssetNames(); }

TranslateFunc Translate() {
  auto& slot = Slot();
  // The lock is held through the load, so threads that arrive together load English once. The
  // mutex is not recursive, so nothing on that path may call T.
  std::lock_guard lock(slot.mutex);
  if (!slot.set) {
    // The English catalog is compiled in, so this cannot fail in a sound build.
    auto english = InitWithLocale("en_US");
    if (english) slot.translate = *english;
    slot.set = true;
  }
  return slot.translate;
}

void SetTranslate(TranslateFunc translate) {
  auto& slot = Slot();
  std::lock_guard lock(slot.mutex);
  slot.translate = translate;
  slot.set = true;
}

// The function is copied out under the lock and called after its release, so translations do not
// wait for each other and a SetTranslate in between affects only later calls.
std::string T(std::string_view id) { return Translate()(id); }
std::string T(std::string_view id, const Fields& fields) { return Translate()(id, fields); }
std::string T(std::string_view id, std::int64_t count, const Fields& fields) {
  return Translate()(id, count, fields);
}

}  // namespace zt::runtime::i18n
