// An installed-plug-in store held in memory, for tests that need no file.
#pragma once

#include <map>
#include <string>

#include "plugins/installed/plugins_config.h"
#include "sdk/configuration/core_config/text_fold.h"

namespace zt::commands::plugin::testing {

class MemoryPluginsConfig final : public plugins::installed::PluginsConfig {
 public:
  std::optional<plugins::installed::PluginMetadata> GetPluginCaseInsensitive(
      std::string_view name) override {
    // Compares the Name inside the record, not the map key, so a name in any case finds it. Should
    // two records differ just by case, the first in key order is returned.
    for (const auto& [key, metadata] : plugins) {
      if (sdk::configuration::core_config::EqualFoldText(metadata.Name, name)) return metadata;
    }
    return std::nullopt;
  }
  std::map<std::string, plugins::installed::PluginMetadata> Plugins() override { return plugins; }
  void RemovePlugin(std::string_view name) override { plugins.erase(std::string(name)); }
  void SetPlugin(const plugins::installed::PluginMetadata& metadata) override {
    // Keyed by the exact name: setting "echo" again replaces the record, while "Echo" would become
    // a second one.
    plugins[metadata.Name] = metadata;
  }

  std::map<std::string, plugins::installed::PluginMetadata> plugins;
};

}  // namespace zt::commands::plugin::testing
