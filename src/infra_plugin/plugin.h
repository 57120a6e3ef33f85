// The built-in infrastructure plug-in object: its metadata (name "skarneth", namespace
// "sk") and its Run in the "run-builtin" child process. The namespaces and commands
// below "sk" join as they are built.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sdk/plugin/plugin.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin {

inline constexpr const char* kPluginName = "skarneth";
inline constexpr const char* kNamespace = "sk";

class SkarnethPlugin final : public sdk::plugin::Plugin {
 public:
  // Built afresh on each call; works before and without Run.
  sdk::plugin::PluginMetadata GetMetadata() override;
  // Sets up the trace printer and colours from the context, then runs the command named by
  // the context's namespace and the words. Returns only on success.
  void Run(sdk::plugin::PluginContext& context, const std::vector<std::string>& args) override;

 private:
  std::unique_ptr<sdk::terminal::UI> ui;  // empty until Run
};

}  // namespace zt::infra_plugin
