// The commands of the "resource" namespace that this directory holds, one factory each;
// the objects keep the shared services and ask them for repositories when they run.
#pragma once

#include <memory>

#include "commands/command.h"

namespace zt::commands {
class SharedServices;
}

namespace zt::commands::resource {

extern const CommandSpec kGroups;
extern const CommandSpec kGroup;
extern const CommandSpec kGroupCreate;
extern const CommandSpec kGroupUpdate;
extern const CommandSpec kQuotas;
extern const CommandSpec kQuota;
extern const CommandSpec kServiceInstances;
extern const CommandSpec kServiceInstance;
extern const CommandSpec kServiceInstanceCreate;
extern const CommandSpec kServiceInstanceUpdate;
extern const CommandSpec kServiceInstanceDelete;
extern const CommandSpec kServiceKeyCreate;
extern const CommandSpec kServiceKeys;
extern const CommandSpec kServiceKey;
extern const CommandSpec kServiceKeyDelete;
extern const CommandSpec kServiceBindings;
extern const CommandSpec kServiceBinding;
extern const CommandSpec kServiceBindingCreate;
extern const CommandSpec kServiceBindingDelete;
extern const CommandSpec kServiceAliases;
extern const CommandSpec kServiceAlias;
extern const CommandSpec kServiceAliasCreate;
extern const CommandSpec kServiceAliasUpdate;
extern const CommandSpec kServiceAliasDelete;

}  // namespace zt::commands::resource
