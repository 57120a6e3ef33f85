/*
 * Chooses the catalog for a user's language and keeps the translate function that the SDK's own
 * messages go through. A locale source is split into normalised tags, each tag is matched against
 * the embedded catalogs, and the winner is loaded into the global store and bound. English is
 * loaded before any matching, as it is the fallback. The current function sits in a mutex-guarded
 * slot that starts out as English on first use; T reads that slot on each call, so a change takes
 * effect from the next message on.
 */
#include "sdk/i18n/i18n.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/console.h"
#include "toolkit/format.h"
#include "toolkit/text.h"

namespace zt::sdk::i18n {
namespace {

constexpr AssetTable kSdkAssets("i18n/resources/", "i18n/sdk/");
constexpr std::string_view kEnglish = "en_US";
constexpr std::string_view kEnglishAsset = "i18n/resources/en_US.all.json";

// Languages with plural rules (the CLDR set); a tag of any other language is no locale.
constexpr std::string_view kPluralLanguages[] = {
    "af",  "ak",  "am",  "an",  "ar",  "ars", "as",  "asa", "ast", "az",  "bal", "be",  "bem",
    "bez", "bg",  "bho", "bm",  "bn",  "bo",  "br",  "brx", "bs",  "ca",  "ce",  "ceb", "cgg",
    "chr", "ckb", "cs",  "cy",  "da",  "de",  "doi", "dsb", "dv",  "dz",  "ee",  "el",  "en",
    "eo",  "es",  "et",  "eu",  "fa",  "ff",  "fi",  "fil", "fo",  "fr",  "fur", "fy",  "ga",
    "gd",  "gl",  "gsw", "gu",  "guw", "gv",  "ha",  "haw", "he",  "hi",  "hnj", "hr",  "hsb",
    "hu",  "hy",  "ia",  "id",  "ig",  "ii",  "in",  "io",  "is",  "it",  "iu",  "iw",  "ja",
    "jbo", "jgo", "ji",  "jmc", "jv",  "jw",  "ka",  "kab", "kaj", "kcg", "kde", "kea", "kk",
    "kkj", "kl",  "km",  "kn",  "ko",  "ks",  "ksb", "ksh", "ku",  "kw",  "ky",  "lag", "lb",
    "lg",  "lij", "lkt", "ln",  "lo",  "lt",  "lv",  "mas", "mg",  "mgo", "mk",  "ml",  "mn",
    "mo",  "mr",  "ms",  "mt",  "my",  "nah", "naq", "nb",  "nd",  "ne",  "nl",  "nn",  "nnh",
    "no",  "nqo", "nr",  "nso", "ny",  "nyn", "om",  "or",  "os",  "osa", "pa",  "pap", "pcm",
    "pl",  "prg", "ps",  "pt",  "rm",  "ro",  "rof", "ru",  "rwk", "sah", "saq", "sat", "sc",
    "scn", "sd",  "sdh", "se",  "seh", "ses", "sg",  "sh",  "shi", "si",  "sk",  "sl",  "sma",
    "smi", "smj", "smn", "sms", "sn",  "so",  "sq",  "sr",  "ss",  "ssy", "st",  "su",  "sv",
    "sw",  "syr", "ta",  "te",  "teo", "th",  "ti",  "tig", "tk",  "tl",  "tn",  "to",  "tpi",
    "tr",  "ts",  "tzm", "ug",  "uk",  "und", "ur",  "uz",  "ve",  "vec", "vi",  "vo",  "vun",
    "wa",  "wae", "wo",  "xh",  "xog", "yi",  "yo",  "yue", "zh",  "zu",
};

// Expects a normalised tag, since the list is lower case and the language ends at the first "-":
// "de-at" is looked up as "de".
bool HasPluralRules(std::string_view tag) {
  std::string_view language = tag.substr(0, tag.find('-'));
  return std::find(std::begin(kPluralLanguages), std::end(kPluralLanguages), language) !=
         std::end(kPluralLanguages);
}

// A broken build is the only way here: the catalogs are checked when they are compiled.
[[noreturn]] void Fatal(const std::string& message) {
  platform::WriteStandardOutput("fatal error: " + message);
  platform::FlushStandardOutput();
  std::exit(1);
}

// Loads first, then binds to the locale in the file name: "i18n/resources/de_DE.all.json" binds
// "de_DE", which the store normalises to the "de-de" it loaded under. Calling it again for a
// catalog puts that catalog's texts back on top of others loaded for the same locale. A failed
// load ends the process, so callers need no error path.
TranslateFunc LoadAndBind(std::string_view asset_name) {
  auto& store = TranslationStore::Global();
  if (auto loaded = kSdkAssets.Load(asset_name, store); !loaded) {
    // A kParse error means the catalog was read but its content was rejected; other kinds are
    // reported as a problem with the asset.
    const char* format_kind = loaded.error().kind() == ErrorKind::kParse ? "translations" : "asset";
    Fatal(toolkit::Sprintf("Could not load %s '%s': %s", format_kind, asset_name,
                           loaded.error().message()));
  }
  std::string_view base = asset_name.substr(asset_name.find_last_of('/') + 1);
  return store.Bind(base.substr(0, base.find('.')));
}

// Normalised locale -> asset name, built once from the embedded table.
const std::map<std::string, std::string>& SupportedLocales() {
  // Allocated once and never freed, so the reference stays valid even while static objects are
  // destroyed at exit.
  static const auto* table = [] {
    auto* locales = new std::map<std::string, std::string>();
    for (const auto& name : kSdkAssets.AssetNames()) {
      std::string_view base = std::string_view(name).substr(name.find_last_of('/') + 1);
      if (base.ends_with(".all.json")) base.remove_suffix(std::string_view(".all.json").size());
      locales->emplace(NormalizeLocaleTag(base), name);
    }
    return locales;
  }();
  return *table;
}

// Loaded on the first call and then shared, so the catalog is read once however often English is
// asked for.
const TranslateFunc& English() {
  static const TranslateFunc english = LoadAndBind(kEnglishAsset);
  return english;
}

struct SdkTranslateSlot {
  std::mutex mutex;
  TranslateFunc translate;
  // Tells "nothing chosen yet" from a function that was set, even a default-made one.
  bool set = false;
};

SdkTranslateSlot& Slot() {
  static SdkTranslateSlot* slot = new SdkTranslateSlot();
  return *slot;
}

template <typename Sources>
TranslateFunc PickLocale(const Sources& sources) {
  const TranslateFunc& english = English();
  for (std::string_view source : sources) {
    if (source.empty()) continue;
    // Needs the exact spelling; "en_US.UTF-8" takes the tag search below instead.
    if (source == kEnglish) return english;
    // Taken by value because the Chinese region tags are rewritten to script tags before matching.
    for (std::string tag : ParseLanguageTags(source)) {
      // Built only when a source names a language: most runs name none or English.
      const auto& locales = SupportedLocales();
      if (tag == "zh-cn" || tag == "zh-sg") tag = "zh-hans";
      if (tag == "zh-hk" || tag == "zh-tw") tag = "zh-hant";
      // Longest prefix first: zh-hans-cn, zh-hans, zh.
      std::string_view prefix = tag;
      while (true) {
        // The prefix is matched against the catalog's locale, so "de-at" finds nothing, is cut to
        // "de" and then matches "de-de". When several locales share the prefix, the first in
        // sorted order wins. A tag is tried down to its bare language before the next tag or
        // source gets its turn.
        for (const auto& [locale, asset] : locales) {
          if (std::string_view(locale).starts_with(prefix)) return LoadAndBind(asset);
        }
        std::size_t dash = prefix.rfind('-');
        if (dash == std::string_view::npos) break;
        prefix = prefix.substr(0, dash);
      }
    }
  }
  return english;
}

}  // namespace

const AssetTable& SdkAssets() { return kSdkAssets; }
Result<std::string> Asset(std::string_view name) { return kSdkAssets.Asset(name); }
std::vector<std::string> AssetNames() { return kSdkAssets.AssetNames(); }

std::vector<std::string> ParseLanguageTags(std::string_view source) {
  std::vector<std::string> tags;
  std::size_t start = 0;
  // The last piece ends at source.size(), which moves start one past it and ends the loop.
  // "de_DE.UTF-8" gives "de-de" and "utf-8", and the second is dropped because "utf" is not a
  // listed language. Empty pieces, as between two separators, are dropped as well.
  while (start <= source.size()) {
    std::size_t end = source.find_first_of(",;.", start);
    if (end == std::string_view::npos) end = source.size();
    std::string tag = NormalizeLocaleTag(toolkit::Trim(source.substr(start, end - start)));
    if (!tag.empty() && HasPluralRules(tag)) tags.push_back(std::move(tag));
    start = end + 1;
  }
  return tags;
}

TranslateFunc Tfunc(std::initializer_list<std::string_view> sources) { return PickLocale(sources); }
TranslateFunc Tfunc(std::span<const std::string> sources) { return PickLocale(sources); }

// English is loaded here only if nothing was set before. The function is returned as a copy, so
// translating runs outside the slot's lock, and a caller that keeps the copy stays with its locale
// after a later SetSDKTranslate.
TranslateFunc SDKTranslate() {
  auto& slot = Slot();
  std::lock_guard lock(slot.mutex);
  if (!slot.set) {
    slot.translate = English();
    slot.set = true;
  }
  return slot.translate;
}

void SetSDKTranslate(TranslateFunc translate) {
  auto& slot = Slot();
  std::lock_guard lock(slot.mutex);
  slot.translate = translate;
  // Stops a later first call of SDKTranslate from replacing this choice with English.
  slot.set = true;
}

std::string T(std::string_view id) { return SDKTranslate()(id); }
std::string T(std::string_view id, const Fields& fields) { return SDKTranslate()(id, fields); }

}  // namespace zt::sdk::i18n
