/*
 * Builds the paths of the settings, plugin and temporary files, all below one configuration
 * directory. ConfigDirFor and PluginBinaryLocationFor take the environment and the path style as
 * an argument, and ConfigDir passes the running platform's rules to the first. The settings and
 * plugin paths are joined onto ConfigDir, so they follow a change of ZANTREL_HOME, whereas the
 * temporary directory is worked out once and kept.
 */
#include "sdk/configuration/paths.h"

#include <mutex>

#include "platform/env.h"
#include "platform/files.h"

namespace zt::sdk::configuration {
namespace {

std::string Join(const PathRules& rules, std::initializer_list<std::string_view> elements) {
  return rules.windows ? platform::JoinWindowsPath(elements) : platform::JoinPosixPath(elements);
}

// Only the Windows branch looks at rules.env; otherwise the platform layer finds the home
// directory itself.
std::string HomeFor(const PathRules& rules) {
  if (rules.windows) return platform::WindowsUserHomeDir(rules.env);
  return platform::UserHomeDir();
}

PathRules NativeRules() {
#ifdef _WIN32
  constexpr bool kWindows = true;
#else
  constexpr bool kWindows = false;
#endif
  return PathRules{[](std::string_view name) { return platform::GetEnv(name); }, kWindows};
}

}  // namespace

std::string ConfigDirFor(const PathRules& rules) {
  // The variable replaces the home directory, not the whole result: /opt/x gives /opt/x/.zantrel.
  std::string home = rules.env("ZANTREL_HOME").value_or("");
  if (home.empty()) home = HomeFor(rules);
  return Join(rules, {home, ".zantrel"});
}

std::string PluginBinaryLocationFor(const PathRules& rules, std::string_view name) {
  std::string suffix(rules.windows ? platform::kWindowsExecutableSuffix : "");
  return Join(rules, {ConfigDirFor(rules), "plugins", name, name}) + suffix;
}

std::string UserHomeDir() { return platform::UserHomeDir(); }
std::string ConfigDir() { return ConfigDirFor(NativeRules()); }
std::string ConfigFilePath() { return platform::JoinPath({ConfigDir(), "config.json"}); }
std::string PluginRepoDir() { return platform::JoinPath({ConfigDir(), "plugins"}); }
std::string PluginsConfigFilePath() { return platform::JoinPath({PluginRepoDir(), "config.json"}); }
std::string PluginDir(std::string_view name) { return platform::JoinPath({PluginRepoDir(), name}); }
std::string PluginBinaryLocation(std::string_view name) {
  return platform::JoinPath({PluginDir(name), name}) + std::string(platform::ExecutableSuffix());
}
std::string CFHome() { return ConfigDir(); }
// Nested one level down, so its config.json stays apart from the main one in ConfigDir.
std::string CFConfigDir() { return platform::JoinPath({CFHome(), ".cf"}); }
std::string CFConfigFilePath() { return platform::JoinPath({CFConfigDir(), "config.json"}); }

namespace {
std::once_flag g_tmp_once;
std::string g_tmp_dir;

void ComputeTmpDir() {
  g_tmp_dir = platform::JoinPath({ConfigDir(), "tmp"});
  (void)platform::CreateDirectories(g_tmp_dir, 0755);
}
}  // namespace

void InitTmpDir() { std::call_once(g_tmp_once, ComputeTmpDir); }

const std::string& ZantrelTmpDir() {
  // Sets the path before the reference is handed out; call_once makes simultaneous first callers
  // wait until it is computed.
  InitTmpDir();
  return g_tmp_dir;
}

}  // namespace zt::sdk::configuration
