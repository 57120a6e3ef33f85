// The built-in resource-catalog plug-in object: its metadata (name "resource-catalog",
// namespace "catalog") and its Run in the "run-builtin" child process. Its commands join
// as they are built.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sdk/plugin/plugin.h"
#include "sdk/terminal/ui.h"

namespace zt::catalog_plugin {

inline constexpr const char* kPluginName = "resource-catalog";
inline constexpr const char* kNamespace = "catalog";

class ResourceCatalogPlugin final : public sdk::plugin::Plugin {
 public:
  sdk::plugin::PluginMetadata GetMetadata() override;
  // Sets up the trace printer and colours from the context and runs the command with
  // "catalog" and the words.
  void Run(sdk::plugin::PluginContext& context, const std::vector<std::string>& args) override;

 private:
  std::unique_ptr<sdk::terminal::UI> ui;  // empty until Run
};

}  // namespace zt::catalog_plugin
