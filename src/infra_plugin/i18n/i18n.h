// The plug-in's translation: its ten embedded catalogs ("plugin/i18n/resources/<locale>
// .all.json"), the choice of the locale, and Translate, the process-wide function that
// every text of the plug-in goes through.
//
//   ui.Say(T("Setting account to: {{.AccountId}}", {{"AccountId", number}}));
//
// Unlike the shell's, a placeholder whose field is missing prints "<no value>", and an id
// the catalog lacks comes back unchanged, placeholders unfilled.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/i18n/i18n.h"
#include "sdk/i18n/translation_store.h"
#include "toolkit/error.h"

namespace zt::infra_plugin::i18n {

using Fields = sdk::i18n::Fields;

// Translate for one locale of the process-wide translation store.
class Translator {
 public:
  Translator() = default;  // knows no locale: every id comes back unchanged
  explicit Translator(sdk::i18n::TranslateFunc translate) : translate_(translate) {}

  std::string operator()(std::string_view id) const;
  std::string operator()(std::string_view id, const Fields& fields) const;
  std::string_view locale() const { return translate_.locale(); }

 private:
  std::string Render(std::string_view id, const Fields* fields) const;
  sdk::i18n::TranslateFunc translate_;
};

// The configured locale when its catalog exists (as stored, no normalisation), else the
// detected locale, its language's first locale, or "en_US"; that locale's catalog loaded.
Result<Translator> Init(std::string_view configured_locale,
                        const zt::runtime::i18n::Detector& detector);
Result<Translator> InitWithLocale(std::string_view locale);

// The asset name of a locale's catalog, with the platform's separator.
std::string CatalogAssetName(std::string_view locale);
// The catalog's JSON; backslashes count as "/". "Asset <name> not found" otherwise.
Result<std::string> Asset(std::string_view name);
std::vector<std::string> AssetNames();

// Translate. Start-up sets it (InitTranslate) from the configuration it has read already;
// used before that, it is the operating system's locale's, and start-up replaces it.
Translator Translate();
void SetTranslate(Translator translate);
// Init with the operating system's detector, then SetTranslate; the English function when
// nothing else loads.
void InitTranslate(std::string_view configured_locale);

std::string T(std::string_view id);
std::string T(std::string_view id, const Fields& fields);

}  // namespace zt::infra_plugin::i18n
