#include "commands/command_row.h"
#include "commands/resource/resource_commands.h"

namespace zt::commands::resource {

// This area's rows of the core command table: {position, factory}, see docs/ARCHITECTURE.md.
CommandRows Rows() {
  return {
      {148, NewServiceInstancesCommand},
      {150, NewServiceInstanceCreateCommand},
      {151, NewServiceInstanceUpdateCommand},
      {152, NewServiceInstanceDeleteCommand},
  };
}

}  // namespace zt::commands::resource
