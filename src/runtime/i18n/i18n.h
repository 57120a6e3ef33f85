// The shell's translation: its ten embedded catalogs, the choice of the locale from the
// configuration and the operating system, and the core translation function that the shell
// and the core commands translate their messages with.
//
//   auto translate = Init(configured_locale, OSLocaleDetector());  // at start-up
//   if (!translate) { /* fatal error: translate.error() */ }
//   SetTranslate(*translate);
//   ui.Say(T("Creating org {{.OrgName}} as {{.Username}}...", {{"OrgName", org}, ...}));
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/i18n/translation_store.h"
#include "toolkit/error.h"

namespace zt::runtime::i18n {

using sdk::i18n::Fields;
using sdk::i18n::TranslateFunc;

// The locales with a core catalog (and a catalog of the built-in catalog plug-in), in the
// order that decides the language fallback; also the values the locale setting accepts.
// Defined once, in i18n.cpp, so that the names every start reads lie with start-up's other
// constants rather than in whichever object the linker takes an inline copy from.
extern const std::array<std::string_view, 10> kSupportedLocales;

// The source of the user's locale.
class Detector {
 public:
  virtual ~Detector() = default;
  // The language as a short code such as "en"; empty when unknown.
  virtual std::string DetectLanguage() const = 0;
  // The locale as a language tag such as "en-US"; empty when unknown.
  virtual std::string DetectLocale() const = 0;
};

// Asks the operating system each time: on POSIX the first of LC_ALL, LC_MESSAGES and LANG
// that is set ("de_DE.UTF-8" gives "de-DE"; "C" and "POSIX" give nothing).
class OSLocaleDetector : public Detector {
 public:
  std::string DetectLanguage() const override;
  std::string DetectLocale() const override;
};

// The configured locale when there is one (as stored), else the detected locale when a
// catalog exists for it, else the first locale of the detected language, else "en_US".
std::string DetermineLocale(std::string_view configured_locale, const Detector& detector);

// The translate function for DetermineLocale's choice, its catalog loaded. Fails with
// "Asset <name> not found" for a configured locale without a catalog; start-up treats that
// as a fatal error.
Result<TranslateFunc> Init(std::string_view configured_locale, const Detector& detector);
Result<TranslateFunc> InitWithLocale(std::string_view locale);

// The core catalogs: "zantrel/i18n/resources/<locale>.all.json" (the platform's separator
// between the directory words; backslashes are accepted everywhere).
Result<std::string> Asset(std::string_view name);
std::vector<std::string> AssetNames();
// The asset name of a locale's catalog, with the platform's separator.
std::string CatalogAssetName(std::string_view locale);

// The core translation function: English until start-up sets the configured one.
TranslateFunc Translate();
void SetTranslate(TranslateFunc translate);

// Shorthands for Translate()(...): the id alone, with fields, or with a count that fills
// the field "Count".
std::string T(std::string_view id);
std::string T(std::string_view id, const Fields& fields);
std::string T(std::string_view id, std::int64_t count, const Fields& fields = {});

// The steps of DetermineLocale, for the accepted-language computation, the catalog plug-in's
// choice of its locale and tests. NormalizeLocale gives the supported locale, else the key.
std::string NormalizeLocale(std::string_view tag);
// The first "-" made "_", then lower case: "zh-Hant-TW" gives "zh_hant-tw".
std::string LocaleKey(std::string_view tag);
// The supported locale a tag names, the Chinese regions by their script ("zh-TW" gives
// "zh_Hant"); empty when none fits.
std::string SupportedLocale(std::string_view tag);
bool IsSupportedLocale(std::string_view locale);
std::string DefaultLocaleForLanguage(std::string_view language);

}  // namespace zt::runtime::i18n
