/*
 * Gathers pointers to the resource area's command definitions, the service alias ones among them,
 * into the single value that Rows() returns.
 */
#include "commands/command_row.h"
#include "commands/resource/resource_commands.h"

namespace zt::commands::resource {

// This area's rows of the core command table: {position, factory}, see docs/ARCHITECTURE.md.
CommandRows Rows() {
  // The rows hold addresses rather than copies, so each definition has to outlive them, as
  // constants at namespace scope do.
  return {
      &kGroups,
      &kGroup,
      &kGroupCreate,
      &kQuotas,
      &kQuota,
      &kGroupUpdate,
      &kServiceInstances,
      &kServiceInstance,
      &kServiceInstanceCreate,
      &kServiceInstanceUpdate,
      &kServiceInstanceDelete,
      &kServiceKeyCreate,
      &kServiceKeys,
      &kServiceKey,
      &kServiceKeyDelete,
      &kServiceBindings,
      &kServiceBinding,
      &kServiceBindingCreate,
      &kServiceBindingDelete,
      &kServiceAliases,
      &kServiceAlias,
      &kServiceAliasCreate,
      &kServiceAliasUpdate,
      &kServiceAliasDelete,
  };
}

}  // namespace zt::commands::resource
