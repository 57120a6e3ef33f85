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

extern const CommandDefinition kInstall;
extern const CommandDefinition kUpdate;
extern const CommandDefinition kUninstall;
extern const CommandDefinition kList;
extern const CommandDefinition kShow;
extern const CommandDefinition kRepoAdd;
extern const CommandDefinition kRepoRemove;
extern const CommandDefinition kRepos;
extern const CommandDefinition kRepoPlugin;
extern const CommandDefinition kRepoPlugins;

// A command's name as list and show print it: "ns name", with an alias "ns name, ns alias"
// (without a namespace, the bare words).
std::string DisplayName(const sdk::plugin::Command& command);

}  // namespace zt::commands::plugin
