// The org and space role commands of the "account" namespace, each also run by its hidden
// old name in "iam".
#pragma once

namespace zt::commands {
struct CommandDefinition;
}  // namespace zt::commands

namespace zt::commands::account {

extern const CommandDefinition kOrgRoleSet;
extern const CommandDefinition kIAMOrgRoleSet;
extern const CommandDefinition kOrgRoleUnset;
extern const CommandDefinition kIAMOrgRoleUnset;
extern const CommandDefinition kOrgRoles;
extern const CommandDefinition kIAMOrgRoles;
extern const CommandDefinition kOrgUserAdd;
extern const CommandDefinition kIAMOrgUserAdd;
extern const CommandDefinition kOrgUserRemove;
extern const CommandDefinition kIAMOrgUserRemove;
extern const CommandDefinition kOrgUsers;
extern const CommandDefinition kIAMOrgUsers;
extern const CommandDefinition kSpaceRoleSet;
extern const CommandDefinition kIAMSpaceRoleSet;
extern const CommandDefinition kSpaceRoleUnset;
extern const CommandDefinition kIAMSpaceRoleUnset;
extern const CommandDefinition kSpaceRoles;
extern const CommandDefinition kIAMSpaceRoles;
extern const CommandDefinition kSpaceUsers;
extern const CommandDefinition kIAMSpaceUsers;

}  // namespace zt::commands::account
