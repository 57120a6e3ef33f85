// The commands of the "plugin" namespace, one per file beside this header; each factory
// makes the row's object over the shared services, which must outlive it.
#pragma once

#include <memory>
#include <string>

#include "commands/command.h"
#include "sdk/plugin/plugin.h"

namespace zt::commands {
class SharedServices;
}

namespace zt::commands::plugin {

std::unique_ptr<Command> NewInstallCommand(SharedServices& services);
std::unique_ptr<Command> NewUpdateCommand(SharedServices& services);
std::unique_ptr<Command> NewUninstallCommand(SharedServices& services);
std::unique_ptr<Command> NewListCommand(SharedServices& services);
std::unique_ptr<Command> NewShowCommand(SharedServices& services);
std::unique_ptr<Command> NewRepoAddCommand(SharedServices& services);
std::unique_ptr<Command> NewRepoRemoveCommand(SharedServices& services);
std::unique_ptr<Command> NewReposCommand(SharedServices& services);
std::unique_ptr<Command> NewRepoPluginCommand(SharedServices& services);
std::unique_ptr<Command> NewRepoPluginsCommand(SharedServices& services);

// A command's name as list and show print it: "ns name", with an alias "ns name, ns alias"
// (without a namespace, the bare words).
std::string DisplayName(const sdk::plugin::Command& command);

// The metadata every command of the namespace starts from: namespace "plugin" and the
// name, description and usage given.
command_registry::CommandMetadata PluginCommandMetadata(std::string name, std::string description,
                                                        std::string usage);

}  // namespace zt::commands::plugin
