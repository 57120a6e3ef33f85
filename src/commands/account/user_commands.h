// The accounts of the logged-in user and the users of an account: account list, users,
// user-invite, user-reinvite and user-delete.
#pragma once

#include <memory>

namespace zt::commands {
class Command;
class SharedServices;
}  // namespace zt::commands

namespace zt::commands::account {

std::unique_ptr<Command> NewListCommand(SharedServices& services);
std::unique_ptr<Command> NewUsersCommand(SharedServices& services);
std::unique_ptr<Command> NewUserInviteCommand(SharedServices& services);
std::unique_ptr<Command> NewUserReinviteCommand(SharedServices& services);
std::unique_ptr<Command> NewUserDeleteCommand(SharedServices& services);

}  // namespace zt::commands::account
