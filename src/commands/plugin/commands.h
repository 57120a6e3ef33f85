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

extern const CommandSpec kInstall;
extern const CommandSpec kUpdate;
extern const CommandSpec kUninstall;
extern const CommandSpec kList;
extern const CommandSpec kShow;
extern const CommandSpec kRepoAdd;
extern const CommandSpec kRepoRemove;
extern const CommandSpec kRepos;
extern const CommandSpec kRepoPlugin;
extern const CommandSpec kRepoPlugins;

// A command's name as list and show print it: "ns name", with an alias "ns name, ns alias"
// (without a namespace, the bare words).
std::string DisplayName(const sdk::plugin::Command& command);

}  // namespace zt::commands::plugin
