#include "commands/command_row.h"
#include "commands/resource/resource_commands.h"

namespace zt::commands::resource {

// This area's rows of the core command table: {position, factory}, see docs/ARCHITECTURE.md.
CommandRows Rows() {
  return {
      {142, NewGroupsCommand},
      {143, NewGroupCommand},
      {144, NewGroupCreateCommand},
      {145, NewQuotasCommand},
      {146, NewQuotaCommand},
      {147, NewGroupUpdateCommand},
      {148, NewServiceInstancesCommand},
      {149, NewServiceInstanceCommand},
      {150, NewServiceInstanceCreateCommand},
      {151, NewServiceInstanceUpdateCommand},
      {152, NewServiceInstanceDeleteCommand},
      {153, NewServiceKeyCreateCommand},
      {154, NewServiceKeysCommand},
      {155, NewServiceKeyCommand},
      {156, NewServiceKeyDeleteCommand},
      {157, NewServiceBindingsCommand},
      {158, NewServiceBindingCommand},
      {159, NewServiceBindingCreateCommand},
      {160, NewServiceBindingDeleteCommand},
      {161, NewServiceAliasesCommand},
      {162, NewServiceAliasCommand},
      {163, NewServiceAliasCreateCommand},
      {164, NewServiceAliasUpdateCommand},
      {165, NewServiceAliasDeleteCommand},
  };
}

}  // namespace zt::commands::resource
