// The accounts of the logged-in user and the users of an account: account list, users,
// user-invite, user-reinvite and user-delete.
#pragma once

#include <memory>

namespace zt::commands {
class Command;
struct CommandDefinition;
class SharedServices;
}  // namespace zt::commands

namespace zt::commands::account {

extern const CommandDefinition kList;
extern const CommandDefinition kIAMList;
extern const CommandDefinition kUsers;
extern const CommandDefinition kIAMUsers;
extern const CommandDefinition kUserInvite;
extern const CommandDefinition kIAMUserInvite;
extern const CommandDefinition kUserReinvite;
extern const CommandDefinition kIAMUserReinvite;
extern const CommandDefinition kUserDelete;
extern const CommandDefinition kIAMUserDelete;

}  // namespace zt::commands::account
