// The plug-in set: the shell's one view of the built-in plug-ins (objects inside the
// program) and the installed external ones (the installed-plug-in store). Not the client
// of the plug-in repositories' list service.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "plugins/installed/plugins_config.h"
#include "sdk/plugin/plugin.h"
#include "toolkit/error.h"

namespace zt::plugins::repository {

using sdk::plugin::PluginMetadata;

// Names are compared exactly everywhere here.
class PluginRepository {
 public:
  virtual ~PluginRepository() = default;
  // Each built-in plug-in's metadata as it gives it now, keyed by its name.
  virtual std::map<std::string, PluginMetadata> BuiltinPluginMetadatas() = 0;
  virtual std::map<std::string, std::shared_ptr<sdk::plugin::Plugin>> BuiltinPlugins() = 0;
  // The installed plug-ins, read once from the store. On that first read an installed
  // plug-in with a built-in plug-in's name is retired: removed from the store, and its
  // directory renamed with ".deprecated" appended.
  virtual std::map<std::string, PluginMetadata> ExternalPluginMetadatas() = 0;
  virtual bool IsBuiltinPlugin(std::string_view name) = 0;
  // The built-in ones, then the installed ones (which win a clash of names).
  virtual std::map<std::string, PluginMetadata> PluginMetadatas() = 0;
  // "Built-in plugin named <name> already exists." for a second one of a name.
  virtual Status RegisterBuiltinPlugin(std::shared_ptr<sdk::plugin::Plugin> plugin) = 0;
};

// Over the store, which must outlive it. Register every built-in plug-in before the first
// call that reads the installed ones.
std::unique_ptr<PluginRepository> NewPluginRepository(plugins::installed::PluginsConfig& store);

}  // namespace zt::plugins::repository
