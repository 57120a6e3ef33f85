/*
 * Joins two sources of plug-ins into one view: objects registered in memory and the entries of the
 * installed store. The store is read on the first request for external metadata and the result is
 * kept, so a plug-in installed later does not show up here. That read compares the entries with
 * the built-ins known at that moment, so a built-in registered afterwards retires nothing.
 */
#include "plugins/repository/plugin_repository.h"

#include <mutex>
#include <vector>

#include "platform/rename.h"
#include "plugins/installed/plugin_name.h"
#include "sdk/configuration/paths.h"

namespace zt::plugins::repository {
namespace {

class pluginRepository final : public PluginRepository {
 public:
  explicit pluginRepository(plugins::installed::PluginsConfig& store) : pluginsConfig(store) {}

  std::map<std::string, PluginMetadata> BuiltinPluginMetadatas() override {
    std::map<std::string, PluginMetadata> metadatas;
    for (const auto& [name, plugin] : builtins) {
      PluginMetadata metadata = plugin->GetMetadata();
      // Copied before the move below, which may leave metadata.Name empty.
      std::string key = metadata.Name;
      metadatas[key] = std::move(metadata);
    }
    return metadatas;
  }

  std::map<std::string, std::shared_ptr<sdk::plugin::Plugin>> BuiltinPlugins() override {
    return builtins;
  }

  std::map<std::string, PluginMetadata> ExternalPluginMetadatas() override {
    loadExternalPlugins();
    return externals;
  }

  bool IsBuiltinPlugin(std::string_view name) override {
    return builtins.contains(std::string(name));
  }

  std::map<std::string, PluginMetadata> PluginMetadatas() override {
    auto metadatas = BuiltinPluginMetadatas();
    // The loop walks a returned copy, so moving from it leaves externals whole for later calls.
    for (auto& [name, metadata] : ExternalPluginMetadatas()) metadatas[name] = std::move(metadata);
    return metadatas;
  }

  Status RegisterBuiltinPlugin(std::shared_ptr<sdk::plugin::Plugin> plugin) override {
    if (!plugin) return Fail("plugin is nil");
    std::string name = plugin->Name();
    // The first registration of a name stays in place; a second one changes nothing.
    if (builtins.contains(name)) return Fail("Built-in plugin named " + name + " already exists.");
    builtins.emplace(std::move(name), std::move(plugin));
    return {};
  }

 private:
  void loadExternalPlugins() {
    std::call_once(loadOnce, [this] {
      std::vector<PluginMetadata> retired;
      for (auto& [key, metadata] : pluginsConfig.Plugins()) {
        if (builtins.contains(metadata.Name)) {
          retired.push_back(std::move(metadata));
        } else {
          std::string name = metadata.Name;
          externals[name] = std::move(metadata);
        }
      }
      for (const auto& metadata : retired) deprecatePlugin(metadata);
    });
  }

  void deprecatePlugin(const PluginMetadata& metadata) {
    // The entry goes first, so it leaves the store even when the name is not plain or the rename
    // fails.
    pluginsConfig.RemovePlugin(metadata.Name);
    // Only a plain name has a directory of its own to rename.
    if (!plugins::installed::IsPlainPluginName(metadata.Name)) return;
    std::string dir = sdk::configuration::PluginDir(metadata.Name);
    // A failed rename leaves the old directory unlisted under its own name; nothing to say.
    (void)platform::RenamePath(dir, dir + ".deprecated");
  }

  plugins::installed::PluginsConfig& pluginsConfig;
  std::map<std::string, std::shared_ptr<sdk::plugin::Plugin>> builtins;
  std::map<std::string, PluginMetadata> externals;
  // Callers that arrive during the first load wait for it, so none sees externals half filled.
  std::once_flag loadOnce;
};

}  // namespace

std::unique_ptr<PluginRepository> NewPluginRepository(plugins::installed::PluginsConfig& store) {
  return std::make_unique<pluginRepository>(store);
}

}  // namespace zt::plugins::repository
