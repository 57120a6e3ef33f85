/*
 * Parses each line the fake recorder wrote and returns their "args" values in the order of the
 * starts.
 */
#include "commands/app/app_fixture.h"

#include <nlohmann/json.hpp>

namespace zt::commands::app::testing {

std::vector<nlohmann::json> InstalledZtTest::ToolRuns() const {
  std::vector<nlohmann::json> runs;
  for (const auto& line : ReadRecordLines(record_file())) {
    runs.push_back(nlohmann::json::parse(line)["args"]);
  }
  return runs;
}

}  // namespace zt::commands::app::testing
