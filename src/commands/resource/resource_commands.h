// The commands of the "resource" namespace that this directory holds, one factory each;
// the objects keep the shared services and ask them for repositories when they run.
#pragma once

#include <memory>

#include "commands/command.h"

namespace zt::commands {
class SharedServices;
}

namespace zt::commands::resource {

extern const CommandDefinition kGroups;
extern const CommandDefinition kGroup;
extern const CommandDefinition kGroupCreate;
extern const CommandDefinition kGroupUpdate;
extern const CommandDefinition kQuotas;
extern const CommandDefinition kQuota;
extern const CommandDefinition kServiceInstances;
extern const CommandDefinition kServiceInstance;
extern const CommandDefinition kServiceInstanceCreate;
extern const CommandDefinition kServiceInstanceUpdate;
extern const CommandDefinition kServiceInstanceDelete;
extern const CommandDefinition kServiceKeyCreate;
extern const CommandDefinition kServiceKeys;
extern const CommandDefinition kServiceKey;
extern const CommandDefinition kServiceKeyDelete;
extern const CommandDefinition kServiceBindings;
extern const CommandDefinition kServiceBinding;
extern const CommandDefinition kServiceBindingCreate;
extern const CommandDefinition kServiceBindingDelete;
extern const CommandDefinition kServiceAliases;
extern const CommandDefinition kServiceAlias;
extern const CommandDefinition kServiceAliasCreate;
extern const CommandDefinition kServiceAliasUpdate;
extern const CommandDefinition kServiceAliasDelete;

}  // namespace zt::commands::resource
