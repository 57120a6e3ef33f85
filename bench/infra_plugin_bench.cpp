// The infrastructure plug-in's metadata, which every run of the shell asks for while it fills
// its registry: building the translated command table, and turning it into the SDK's records.
#include <benchmark/benchmark.h>

#include "infra_plugin/metadata/command_table.h"
#include "infra_plugin/plugin.h"

namespace {

void BM_BuildCommandTable(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(zt::infra_plugin::metadata::BuildCommandTable());
}
BENCHMARK(BM_BuildCommandTable);

void BM_GetMetadata(benchmark::State& state) {
  zt::infra_plugin::SkarnethPlugin plugin;
  for (auto _ : state) benchmark::DoNotOptimize(plugin.GetMetadata());
}
BENCHMARK(BM_GetMetadata);

}  // namespace
