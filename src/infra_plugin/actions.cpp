#include "infra_plugin/actions.h"

#include "infra_plugin/commands/image/image_commands.h"
#include "infra_plugin/metadata/command_table.h"

namespace zt::infra_plugin {
namespace {

// The definitions that are bound under their keys but listed in no namespace, so that no
// command line reaches them.
struct UnlistedEntry {
  std::string_view word;
  metadata::CommandList commands;
};

constexpr UnlistedEntry kUnlistedCommands[] = {
    {"image", commands::image::UnlistedCommands},
};

}  // namespace

std::string ActionKey(const cmdline::Command& command) {
  if (command.category == metadata::kNamespaceWord) return "sk-" + command.name;
  return "sk " + command.category + "-" + command.name;
}

BindingMap GetCommandAcionBindings(sdk::plugin::PluginContext& /*context*/, sdk::terminal::UI& ui,
                                   std::shared_ptr<ManagerSet> managers) {
  BindingMap map;
  map.reserve(120);
  for (const UnlistedEntry& unlisted : kUnlistedCommands) {
    for (const commands::kit::CommandDefinition* definition : unlisted.commands()) {
      std::string key = "sk " + std::string(unlisted.word) + "-" + std::string(definition->Name);
      map[key] = [&ui, managers, definition](cmdline::Context& parsed) {
        return definition->Run(ui, *managers, parsed);
      };
    }
  }
  return map;
}

}  // namespace zt::infra_plugin
