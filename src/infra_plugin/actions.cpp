#include "infra_plugin/actions.h"

#include "infra_plugin/commands/globalip/bindings.h"
#include "infra_plugin/commands/image/image_commands.h"
#include "infra_plugin/commands/securitygroup/bindings.h"
#include "infra_plugin/commands/subnet/bindings.h"
#include "infra_plugin/commands/vlan/bindings.h"
#include "infra_plugin/metadata/command_table.h"

namespace zt::infra_plugin {
namespace {

// One line per namespace whose commands are bound, until it is in the command model.
constexpr NamespaceBindings kNamespaceBindings[] = {
    commands::vlan::BindVlanCommands,
    commands::subnet::BindSubnetCommands,
    commands::globalip::BindGlobalIPCommands,
    commands::securitygroup::BindSecurityGroupCommands,
};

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

BindingMap GetCommandAcionBindings(sdk::plugin::PluginContext& /*context*/,
                                   sdk::terminal::UI& ui, std::shared_ptr<ManagerSet> managers) {
  BindingMap map;
  map.reserve(120);
  for (NamespaceBindings bind : kNamespaceBindings) {
    if (bind != nullptr) bind(map, ui, managers);
  }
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
