// The binding map of the namespaces not yet in the command model: each of their commands
// tied, under its action key, to the code that runs it with the UI and the managers it needs.
// A namespace in the model runs its commands from their definitions instead (dispatch.cpp);
// this map goes with the last namespace converted.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "cmdline/app.h"
#include "infra_plugin/commands/kit/manager_set.h"

namespace zt::sdk::plugin {
class PluginContext;
}
namespace zt::sdk::terminal {
class UI;
}

namespace zt::infra_plugin {

// Action key to action: "sk cdn-list".
using BindingMap = std::unordered_map<std::string, cmdline::Action>;

// "sk <Category>-<Name>", or "sk-<Name>" for a top-level command.
std::string ActionKey(const cmdline::Command& command);

using commands::kit::ManagerSet;

// Adds the entries of one namespace.
using NamespaceBindings = void (*)(BindingMap& map, sdk::terminal::UI& ui,
                                   const std::shared_ptr<ManagerSet>& managers);

// The map for one run: the entries of every namespace not yet in the command model.
BindingMap GetCommandAcionBindings(sdk::plugin::PluginContext& context, sdk::terminal::UI& ui,
                                   std::shared_ptr<ManagerSet> managers);

}  // namespace zt::infra_plugin
