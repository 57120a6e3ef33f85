// Setting up translation at start-up: from the compiled catalog tables (what the program
// does) against decompressing and parsing the JSON catalog (what it would cost otherwise).
#include <benchmark/benchmark.h>

#include "runtime/i18n/i18n.h"
#include "sdk/i18n/asset.h"
#include "sdk/i18n/compiled_catalogs.h"
#include "sdk/i18n/i18n.h"
#include "sdk/i18n/translation_store.h"

namespace {

using zt::sdk::i18n::TranslationStore;

// A fresh store each time, as at the start of a process.
void BM_SetUpLocaleFromCompiledTable(benchmark::State& state) {
  const auto* catalog = zt::sdk::i18n::FindCompiledCatalog("i18n/core/fr_FR.all.json");
  for (auto _ : state) {
    TranslationStore store;
    store.AddCompiled("fr_FR.all.json", *catalog);
    auto translate = store.Bind("fr_FR");
    benchmark::DoNotOptimize(translate("Org"));
  }
}
BENCHMARK(BM_SetUpLocaleFromCompiledTable);

// The process-wide path of start-up: core Init for a locale and the SDK's Tfunc.
void BM_InitCoreAndSdkTranslation(benchmark::State& state) {
  for (auto _ : state) {
    auto core = zt::runtime::i18n::InitWithLocale("de_DE");
    auto sdk = zt::sdk::i18n::Tfunc({"de_DE", "de_DE", "de"});
    benchmark::DoNotOptimize(core->Lookup("Org"));
    benchmark::DoNotOptimize(sdk.Lookup("OK"));
  }
}
BENCHMARK(BM_InitCoreAndSdkTranslation);

void BM_SetUpLocaleFromJson(benchmark::State& state) {
  for (auto _ : state) {
    TranslationStore store;
    auto json = zt::runtime::i18n::Asset("zantrel/i18n/resources/fr_FR.all.json");
    auto added = store.AddJson("fr_FR.all.json", *json);
    benchmark::DoNotOptimize(added);
  }
}
BENCHMARK(BM_SetUpLocaleFromJson);

// What parsing alone would cost for a catalog of the final size (1,183 ids, about 200 kB).
void BM_ParseJsonCatalogOf1183Ids(benchmark::State& state) {
  std::string json = "[";
  for (int i = 0; i < 1183; ++i) {
    std::string text = "Message number " + std::to_string(i) + " with {{.Field}} and some words " +
                       std::string(40, 'x');
    json += (i ? ",\n" : "\n") + std::string("{\"id\":\"") + text + "\",\"translation\":\"" + text +
            "\"}";
  }
  json += "]";
  state.counters["bytes"] = static_cast<double>(json.size());
  for (auto _ : state) {
    TranslationStore store;
    benchmark::DoNotOptimize(store.AddJson("fr_FR.all.json", json));
  }
}
BENCHMARK(BM_ParseJsonCatalogOf1183Ids);

void BM_TranslateWithFields(benchmark::State& state) {
  auto translate = *zt::runtime::i18n::InitWithLocale("en_US");
  for (auto _ : state) {
    benchmark::DoNotOptimize(translate("Saved in {{.Path}}", {{"Path", "/tmp/zt"}}));
  }
}
BENCHMARK(BM_TranslateWithFields);

void BM_TranslatePlain(benchmark::State& state) {
  auto translate = *zt::runtime::i18n::InitWithLocale("en_US");
  for (auto _ : state) benchmark::DoNotOptimize(translate("Incorrect Usage."));
}
BENCHMARK(BM_TranslatePlain);

}  // namespace
