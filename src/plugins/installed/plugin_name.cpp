/*
 * Judges a name first by its characters alone, then by the directory path built from it. The order
 * matters: the path helpers only get a name that the character rule has let through.
 */
#include "plugins/installed/plugin_name.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "platform/paths.h"
#include "sdk/configuration/paths.h"

namespace zt::plugins::installed {
namespace {

bool IsReservedWindowsDeviceName(std::string_view name) {
  // The stem ends at the first dot, so "nul.tar.gz" gives "NUL" and is refused, while "com10" has
  // five characters and passes.
  std::string stem(name.substr(0, name.find('.')));
  std::transform(stem.begin(), stem.end(), stem.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  constexpr std::array<std::string_view, 4> kPlain = {"CON", "PRN", "AUX", "NUL"};
  if (std::find(kPlain.begin(), kPlain.end(), stem) != kPlain.end()) return true;
  return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
         stem[3] >= '1' && stem[3] <= '9';
}

}  // namespace

bool IsPlainPluginNameFor(std::string_view name, bool windows) {
  if (name.empty() || name == "." || name == "..") return false;
  for (unsigned char c : name) {
    if (c == '/' || c == '\\' || c == ':' || c < 0x20 || c == 0x7f) return false;
  }
  if (!windows) return true;
  // back() needs a name that is not empty, which the first check has made sure of.
  if (name.back() == '.' || name.back() == ' ') return false;
  return !IsReservedWindowsDeviceName(name);
}

bool IsPlainPluginName(std::string_view name) {
  if (!IsPlainPluginNameFor(name, platform::PathSeparator() == '\\')) return false;
  return platform::DirName(sdk::configuration::PluginDir(name)) ==
         platform::CleanPath(sdk::configuration::PluginRepoDir());
}

}  // namespace zt::plugins::installed
