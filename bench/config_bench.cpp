// One configuration setter: the store loads its files once, then every change rewrites
// the whole file (temporary file, flush to disk, rename).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "sdk/configuration/core_config/repository.h"

namespace {

namespace core_config = zt::sdk::configuration::core_config;

std::string MakeHome() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "zt-config-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

// Load once, then 1,000 full writes of the main file.
void BM_SetterThousandWrites(benchmark::State& state) {
  std::string home = MakeHome();
  for (auto _ : state) {
    auto config = core_config::NewCoreConfigFromPath(home + "/.cf/config.json",
                                                     home + "/config.json", [](const auto&) {});
    config->SetHTTPTimeout(0);  // the one-time load
    for (int i = 0; i < 1000; ++i) config->SetHTTPTimeout(i);
    benchmark::DoNotOptimize(config->HTTPTimeout());
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  std::filesystem::remove_all(home);
}
BENCHMARK(BM_SetterThousandWrites)->Unit(benchmark::kMillisecond)->Iterations(3);

// The token write: the file's object as loaded, keys sorted, numbers as written.
void BM_TokenSetterThousandWrites(benchmark::State& state) {
  std::string home = MakeHome();
  for (auto _ : state) {
    auto config = core_config::NewCoreConfigFromPath(home + "/.cf/config.json",
                                                     home + "/config.json", [](const auto&) {});
    config->SetIAMToken("");
    for (int i = 0; i < 1000; ++i) config->SetIAMToken("Bearer token-" + std::to_string(i));
    benchmark::DoNotOptimize(config->IAMToken());
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  std::filesystem::remove_all(home);
}
BENCHMARK(BM_TokenSetterThousandWrites)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
