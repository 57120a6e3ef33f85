// The SDK's translation: its ten embedded catalogs, Tfunc, which picks one for a list of
// locale sources, and SDKTranslate, the process-wide translate function of the SDK's own
// messages ("OK", "FAILED", prompt and trace texts).
//
//   SetSDKTranslate(Tfunc({configured_locale, os_locale, os_language}));
//   ui.Say(T("Please enter a number between 1 to {{.Count}}.", {{"Count", 3}}));
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/i18n/asset.h"
#include "sdk/i18n/translation_store.h"
#include "toolkit/error.h"

namespace zt::sdk::i18n {

// The SDK's catalogs: "i18n/resources/<locale>.all.json", for the ten locales.
const AssetTable& SdkAssets();
Result<std::string> Asset(std::string_view name);
std::vector<std::string> AssetNames();

// The translate function for the first source that names a locale with a catalog; the
// English one when none does or when a source is exactly "en_US". Empty sources are
// skipped; a source may hold several tags separated by ",", ";" or "." ("de_DE.UTF-8").
TranslateFunc Tfunc(std::initializer_list<std::string_view> sources);
TranslateFunc Tfunc(std::span<const std::string> sources);

// The SDK translation function: English until a start-up path sets another.
TranslateFunc SDKTranslate();
void SetSDKTranslate(TranslateFunc translate);

// Shorthands for SDKTranslate()(...).
std::string T(std::string_view id);
std::string T(std::string_view id, const Fields& fields);

// The language tags of a locale source: split at ",", ";" and ".", trimmed, lower-cased with
// "_" as "-"; tags of a language without known plural rules are dropped.
std::vector<std::string> ParseLanguageTags(std::string_view source);

}  // namespace zt::sdk::i18n
