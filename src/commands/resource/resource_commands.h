// The commands of the "resource" namespace that this directory holds, one factory each;
// the objects keep the shared services and ask them for repositories when they run.
#pragma once

#include <memory>

#include "commands/command.h"

namespace zt::commands {
class SharedServices;
}

namespace zt::commands::resource {

std::unique_ptr<Command> NewGroupsCommand(SharedServices& services);
std::unique_ptr<Command> NewGroupCommand(SharedServices& services);
std::unique_ptr<Command> NewGroupCreateCommand(SharedServices& services);
std::unique_ptr<Command> NewGroupUpdateCommand(SharedServices& services);
std::unique_ptr<Command> NewQuotasCommand(SharedServices& services);
std::unique_ptr<Command> NewQuotaCommand(SharedServices& services);
std::unique_ptr<Command> NewServiceInstancesCommand(SharedServices& services);
std::unique_ptr<Command> NewServiceInstanceCommand(SharedServices& services);
std::unique_ptr<Command> NewServiceInstanceCreateCommand(SharedServices& services);
std::unique_ptr<Command> NewServiceInstanceUpdateCommand(SharedServices& services);
std::unique_ptr<Command> NewServiceInstanceDeleteCommand(SharedServices& services);
std::unique_ptr<Command> NewServiceKeyCreateCommand(SharedServices& services);
std::unique_ptr<Command> NewServiceKeysCommand(SharedServices& services);
std::unique_ptr<Command> NewServiceKeyCommand(SharedServices& services);
std::unique_ptr<Command> NewServiceKeyDeleteCommand(SharedServices& services);
std::unique_ptr<Command> NewServiceBindingsCommand(SharedServices& services);
std::unique_ptr<Command> NewServiceBindingCommand(SharedServices& services);
std::unique_ptr<Command> NewServiceBindingCreateCommand(SharedServices& services);
std::unique_ptr<Command> NewServiceBindingDeleteCommand(SharedServices& services);
std::unique_ptr<Command> NewServiceAliasesCommand(SharedServices& services);
std::unique_ptr<Command> NewServiceAliasCommand(SharedServices& services);
std::unique_ptr<Command> NewServiceAliasCreateCommand(SharedServices& services);
std::unique_ptr<Command> NewServiceAliasUpdateCommand(SharedServices& services);
std::unique_ptr<Command> NewServiceAliasDeleteCommand(SharedServices& services);

}  // namespace zt::commands::resource
