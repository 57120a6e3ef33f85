#include "commands/command_row.h"
#include "commands/plugin/commands.h"

namespace zt::commands::plugin {

// This area's rows of the core command table: {position, factory}, see docs/ARCHITECTURE.md.
CommandRows Rows() {
  return {
      &kInstall, &kUpdate,     &kUninstall, &kList,       &kShow,
      &kRepoAdd, &kRepoRemove, &kRepos,     &kRepoPlugin, &kRepoPlugins,
  };
}

}  // namespace zt::commands::plugin
