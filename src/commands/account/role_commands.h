// The org and space role commands of the "account" namespace, each also run by its hidden
// old name in "iam".
#pragma once

namespace zt::commands {
struct CommandSpec;
}  // namespace zt::commands

namespace zt::commands::account {

extern const CommandSpec kOrgRoleSet;
extern const CommandSpec kIAMOrgRoleSet;
extern const CommandSpec kOrgRoleUnset;
extern const CommandSpec kIAMOrgRoleUnset;
extern const CommandSpec kOrgRoles;
extern const CommandSpec kIAMOrgRoles;
extern const CommandSpec kOrgUserAdd;
extern const CommandSpec kIAMOrgUserAdd;
extern const CommandSpec kOrgUserRemove;
extern const CommandSpec kIAMOrgUserRemove;
extern const CommandSpec kOrgUsers;
extern const CommandSpec kIAMOrgUsers;
extern const CommandSpec kSpaceRoleSet;
extern const CommandSpec kIAMSpaceRoleSet;
extern const CommandSpec kSpaceRoleUnset;
extern const CommandSpec kIAMSpaceRoleUnset;
extern const CommandSpec kSpaceRoles;
extern const CommandSpec kIAMSpaceRoles;
extern const CommandSpec kSpaceUsers;
extern const CommandSpec kIAMSpaceUsers;

}  // namespace zt::commands::account
