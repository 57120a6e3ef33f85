// The org and space role commands of the "account" namespace, each also run by its hidden
// old name in "iam".
#pragma once

#include <memory>

#include "commands/command_row.h"

namespace zt::commands::account {

std::unique_ptr<Command> NewOrgRoleSetCommand(SharedServices& services);
std::unique_ptr<Command> NewOrgRoleUnsetCommand(SharedServices& services);
std::unique_ptr<Command> NewOrgRolesCommand(SharedServices& services);
std::unique_ptr<Command> NewOrgUserAddCommand(SharedServices& services);
std::unique_ptr<Command> NewOrgUserRemoveCommand(SharedServices& services);
std::unique_ptr<Command> NewOrgUsersCommand(SharedServices& services);
std::unique_ptr<Command> NewSpaceRoleSetCommand(SharedServices& services);
std::unique_ptr<Command> NewSpaceRoleUnsetCommand(SharedServices& services);
std::unique_ptr<Command> NewSpaceRolesCommand(SharedServices& services);
std::unique_ptr<Command> NewSpaceUsersCommand(SharedServices& services);

// The rows of these commands: "account" and their "iam" old names.
CommandRows RoleRows();

}  // namespace zt::commands::account
