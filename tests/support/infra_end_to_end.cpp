/*
 * Writes a ready-made API-key login as JSON below a configuration directory, then narrows the file
 * to its owner.
 */
#include "support/infra_end_to_end.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace zt::testing {

void StoreInfraApiKeyLogin(const std::string& config_dir, const std::string& endpoint) {
  std::string path = InfraSettingsPath(config_dir);
  // An ofstream creates no missing directories.
  std::filesystem::create_directories(config_dir + "/plugins/skarneth");
  // The temporary stream closes with this statement, so the JSON is on file before the mode
  // changes.
  std::ofstream(path) << nlohmann::json{
      {"SkarnethApiEndpoint", endpoint},
      {"SkarnethApiKey", InfraApiKey()},
      {"SkarnethUsername",
       kInfraUserName}}.dump();
  std::filesystem::permissions(
      path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace zt::testing
