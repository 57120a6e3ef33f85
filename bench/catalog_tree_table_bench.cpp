// The catalog tree table over 10,000 nodes: 500 geographies, each with four regions of
// four zones, printed into a buffer as locations does.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "catalog_plugin/ui/tree_table/tree_table.h"

namespace zt::catalog_plugin::ui::tree_table {
namespace {

std::vector<Node> Geographies() {
  std::vector<Node> top;
  for (int g = 0; g < 500; ++g) {
    Node geography{{"geo-" + std::to_string(g), "geography", "g" + std::to_string(g)}, {}};
    for (int r = 0; r < 4; ++r) {
      Node region{{"region-" + std::to_string(r), "region", "r" + std::to_string(r)}, {}};
      for (int z = 0; z < 4; ++z) {
        region.Children.push_back(Node{{"zone-" + std::to_string(z), "az", "z"}, {}});
      }
      geography.Children.push_back(std::move(region));
    }
    top.push_back(std::move(geography));
  }
  return top;
}

void BM_TreeText10000Nodes(benchmark::State& state) {
  const std::vector<Node> nodes = Geographies();
  for (auto _ : state) {
    std::string text = TreeText({"Name", "Kind", "ID"}, nodes);
    benchmark::DoNotOptimize(text);
  }
  state.SetItemsProcessed(state.iterations() * 10500);
}
BENCHMARK(BM_TreeText10000Nodes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zt::catalog_plugin::ui::tree_table
