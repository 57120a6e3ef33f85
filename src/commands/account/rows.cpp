/*
 * Collects pointers to the command definitions of the account area into the one list that Rows()
 * hands out, with the "iam" entries first and the "account" entries after them.
 */
#include "commands/account/org_commands.h"
#include "commands/account/role_commands.h"
#include "commands/account/space_commands.h"
#include "commands/account/user_commands.h"
#include "commands/command_row.h"

namespace zt::commands::account {

// This area's rows of the core command table (see docs/ARCHITECTURE.md), with the hidden old
// names in "iam" of the account commands.
CommandRows Rows() {
  // Both halves keep the same order, 26 entries each, so a new command with an old name needs two
  // entries here. It also needs an extern declaration in one of the headers above, and its
  // definition must have static storage because only its address is kept.
  return {
      &kIAMOrgs,
      &kIAMOrg,
      &kIAMOrgCreate,
      &kIAMOrgReplicate,
      &kIAMOrgRename,
      &kIAMSpaces,
      &kIAMSpace,
      &kIAMSpaceCreate,
      &kIAMSpaceRename,
      &kIAMSpaceDelete,
      &kIAMOrgUsers,
      &kIAMOrgRoles,
      &kIAMOrgRoleSet,
      &kIAMOrgRoleUnset,
      &kIAMOrgUserRemove,
      &kIAMOrgUserAdd,
      &kIAMSpaceUsers,
      &kIAMSpaceRoleSet,
      &kIAMSpaceRoleUnset,
      &kIAMSpaceRoles,
      &kIAMUsers,
      &kIAMUserInvite,
      &kIAMUserReinvite,
      &kIAMUserDelete,
      &kIAMOrgAccount,
      &kIAMList,
      &kOrgs,
      &kOrg,
      &kOrgCreate,
      &kOrgReplicate,
      &kOrgRename,
      &kSpaces,
      &kSpace,
      &kSpaceCreate,
      &kSpaceRename,
      &kSpaceDelete,
      &kOrgUsers,
      &kOrgRoles,
      &kOrgRoleSet,
      &kOrgRoleUnset,
      &kOrgUserRemove,
      &kOrgUserAdd,
      &kSpaceUsers,
      &kSpaceRoleSet,
      &kSpaceRoleUnset,
      &kSpaceRoles,
      &kUsers,
      &kUserInvite,
      &kUserReinvite,
      &kUserDelete,
      &kOrgAccount,
      &kList,
  };
}

}  // namespace zt::commands::account
