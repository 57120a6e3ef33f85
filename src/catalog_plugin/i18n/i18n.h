// The catalog plug-in's translation: its ten embedded catalogs
// ("plugin/i18n/resources/<locale>.all.json"), the choice of the locale, and T, which every
// text of the plug-in goes through.
//
//   ui.Say(T("Unsupported kind {{.InvalidKind}}. ...", {{"InvalidKind", kind}}));
//
// An id no catalog holds comes back unchanged, its placeholders unfilled.
#pragma once

#include <string>
#include <string_view>

#include "catalog_plugin/i18n/detection/detector.h"
#include "runtime/i18n/i18n.h"
#include "sdk/i18n/translation_store.h"
#include "toolkit/error.h"

namespace zt::catalog_plugin::i18n {

using Fields = sdk::i18n::Fields;
using TranslateFunc = sdk::i18n::TranslateFunc;

// The shell's locales, in the order that decides a language's default locale.
using runtime::i18n::kSupportedLocales;

// The configured locale as stored when its catalog exists, else the detected locale,
// else the detected language's first locale, else "en_US"; that catalog loaded.
Result<TranslateFunc> Init(std::string_view configured_locale, const detection::Detector& detector);
// The locale Init settles on for a configured locale that has no catalog, or none at all.
std::string DetectedLocale(const detection::Detector& detector);
Result<TranslateFunc> initWithLocale(std::string_view locale);
Status loadFromAsset(std::string_view locale);

// "zh-TW" gives "zh_Hant"; "" when no supported locale fits.
std::string supportedLocale(std::string_view locale);
// The first "-" made "_", then lower case: "zh-Hant-TW" gives "zh_hant-tw".
std::string normailizeLocale(std::string_view locale);
// "pt" gives "pt_BR"; "" for anything that is not two letters of a supported locale.
std::string defaultLocaleForLang(std::string_view language);

// The decompressed catalog; backslashes count as "/", the case must match.
// "Asset <path> not found".
Result<std::string> Asset(std::string_view path);

// Start-up sets T from the configured locale; before that it is the detected locale's.
void InitTranslate(std::string_view configured_locale);
void SetTranslate(TranslateFunc translate);
TranslateFunc Translate();

std::string T(std::string_view id);
std::string T(std::string_view id, const Fields& fields);

}  // namespace zt::catalog_plugin::i18n
