// Every path under the user's configuration directory. Each is computed afresh
// from the environment on every call, except the temporary directory.
#pragma once

#include <string>
#include <string_view>

#include "platform/paths.h"

namespace zt::sdk::configuration {

std::string UserHomeDir();
// ZANTREL_HOME (when set and not empty) or the home directory, joined with ".zantrel".
std::string ConfigDir();
std::string ConfigFilePath();
std::string PluginRepoDir();
std::string PluginsConfigFilePath();
std::string PluginDir(std::string_view name);
// PluginDir(name) joined with the name and the executable suffix.
std::string PluginBinaryLocation(std::string_view name);
std::string CFHome();
std::string CFConfigDir();
std::string CFConfigFilePath();

// The same rules with an explicit environment and path rule, for either platform.
struct PathRules {
  platform::EnvLookup env;
  bool windows = false;
};
std::string ConfigDirFor(const PathRules& rules);
std::string PluginBinaryLocationFor(const PathRules& rules, std::string_view name);

// Creates ConfigDir/tmp (mode 0755, failures ignored) and fixes its path for the run.
// Called once at process start.
void InitTmpDir();
// The path fixed by InitTmpDir (computed on first use when it was not called).
const std::string& ZantrelTmpDir();

}  // namespace zt::sdk::configuration
