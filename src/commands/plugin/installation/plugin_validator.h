// Checks a plug-in's metadata before it is installed or replaces an installed one: its
// name, the CLI version it needs, and that its namespaces and commands take no name
// that the core, a built-in plug-in or another installed plug-in already uses.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "sdk/plugin/plugin.h"
#include "toolkit/error.h"

namespace zt::runtime::command_registry {
class CommandRegistry;
}
namespace zt::plugins::installed {
class PluginsConfig;
}

namespace zt::commands::plugin::installation {

struct PluginValidator {
  // The registry the shell filled at start-up, core and plug-in entries alike.
  runtime::command_registry::CommandRegistry& LoadedCommands;
  std::map<std::string, sdk::plugin::PluginMetadata> BuiltinPlugins;
  plugins::installed::PluginsConfig& PluginsConfig;

  // The first failing rule's error against everything installed and registered.
  Status ValidateInstall(const sdk::plugin::PluginMetadata& metadata);
  // The same without the installed plug-in of that name and its namespaces and commands,
  // so that a new version may keep its own names.
  Status ValidateUpdate(std::string_view installed_name,
                        const sdk::plugin::PluginMetadata& metadata);
};

}  // namespace zt::commands::plugin::installation
