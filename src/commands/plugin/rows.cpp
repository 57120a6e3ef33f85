#include "commands/command_row.h"
#include "commands/plugin/commands.h"

namespace zt::commands::plugin {

// This area's rows of the core command table: {position, factory}, see docs/ARCHITECTURE.md.
CommandRows Rows() {
  return {
      {132, NewInstallCommand},
      {133, NewUpdateCommand},
      {134, NewUninstallCommand},
      {135, NewListCommand},
      {136, NewShowCommand},
      {137, NewRepoAddCommand},
      {138, NewRepoRemoveCommand},
      {139, NewReposCommand},
      {140, NewRepoPluginCommand},
      {141, NewRepoPluginsCommand},
  };
}

}  // namespace zt::commands::plugin
