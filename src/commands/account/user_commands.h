// The accounts of the logged-in user and the users of an account: account list, users,
// user-invite, user-reinvite and user-delete.
#pragma once

#include <memory>

namespace zt::commands {
class Command;
struct CommandSpec;
class SharedServices;
}  // namespace zt::commands

namespace zt::commands::account {

extern const CommandSpec kList;
extern const CommandSpec kIAMList;
extern const CommandSpec kUsers;
extern const CommandSpec kIAMUsers;
extern const CommandSpec kUserInvite;
extern const CommandSpec kIAMUserInvite;
extern const CommandSpec kUserReinvite;
extern const CommandSpec kIAMUserReinvite;
extern const CommandSpec kUserDelete;
extern const CommandSpec kIAMUserDelete;

}  // namespace zt::commands::account
