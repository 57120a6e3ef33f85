// SaveToCSV of catalog search over 100,000 entries with every extra column, into
// "results.csv" of a scratch working directory; a tenth of the names need quoting.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "catalog_plugin/commands/kit/csv.h"
#include "sdk/terminal/input.h"
#include "sdk/terminal/ui.h"

namespace zt::catalog_plugin::commands::kit {
namespace {

namespace fs = std::filesystem;

std::vector<models::Entry> Entries(std::size_t count) {
  std::vector<models::Entry> entries(count);
  for (std::size_t i = 0; i < count; ++i) {
    auto& entry = entries[i];
    entry.ID = "plan-" + std::to_string(i);
    // Entry 0 is named ' storage, "tier 0"': the leading space, the comma and the quotes each bear
    // on CSV quoting. Entry 1 is plain lite-1.
    entry.Name =
        i % 10 == 0 ? " storage, \"tier " + std::to_string(i) + "\"" : "lite-" + std::to_string(i);
    entry.Kind = "plan";
    entry.Group = i % 2 == 0;
    entry.Provider.Name = "Zantrel";
    entry.Tags = std::vector<std::string>{"eu-gb", "free", "tier:" + std::to_string(i % 7)};
  }
  return entries;
}

void BM_SaveToCSV(benchmark::State& state) {
  auto entries = Entries(static_cast<std::size_t>(state.range(0)));
  fs::path before = fs::current_path();
  // The clock reading in the name keeps runs from sharing a directory.
  fs::path scratch = fs::temp_directory_path() /
                     ("zt-csv-bench-" +
                      std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  fs::create_directories(scratch);
  // SaveToCSV gets no path and writes to the working directory, so this decides where the file
  // lands. The setting is process-wide and has to be put back for benchmarks that run later.
  fs::current_path(scratch);
  sdk::terminal::StringInput input("");
  std::ostringstream out;
  auto ui = sdk::terminal::NewUI(input, out);
  for (auto _ : state) {
    Status saved = SaveToCSV(*ui, entries, {"group", "provider", "tags"});
    if (!saved) state.SkipWithError(saved.error().message().c_str());
  }
  // The size is read once, after the loop and before the directory is removed, and counted for
  // every iteration.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(fs::file_size(scratch / "results.csv")));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
  // Restored before the removal, so the process is not left in a deleted directory.
  fs::current_path(before);
  fs::remove_all(scratch);
}
// The argument reaches the benchmark as state.range(0), the number of entries.
BENCHMARK(BM_SaveToCSV)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zt::catalog_plugin::commands::kit
