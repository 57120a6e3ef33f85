// The binding map of the commands that no command line reaches (a namespace's
// `UnlistedCommands()`): each tied, under its action key, to its definition's Run with the UI
// and the run's managers. A listed command runs from its definition instead (dispatch.cpp).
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

// The map for one run: the unlisted commands of every namespace.
BindingMap GetCommandAcionBindings(sdk::plugin::PluginContext& context, sdk::terminal::UI& ui,
                                   std::shared_ptr<ManagerSet> managers);

}  // namespace zt::infra_plugin
