/*
 * Builds the command rows for the role commands from one table, giving each entry a row in
 * "account" and another in "iam". RoleRows makes an index for each table entry, and Rows expands
 * those indexes twice, so the "account" rows come first and the "iam" rows after them.
 */
#include <utility>

#include "commands/account/role_commands.h"
#include "commands/kit/deprecated_command.h"

namespace zt::commands::account {
namespace {

struct RoleRowEntry {
  int account_position;
  int iam_position;  // the hidden old name, the same last word in "iam"
  const char* name;
  std::unique_ptr<Command> (*make)(SharedServices& services);
};

constexpr RoleRowEntry kRoleRows[] = {
    {179, 20, "org-users", NewOrgUsersCommand},
    {180, 21, "org-roles", NewOrgRolesCommand},
    {181, 22, "org-role-set", NewOrgRoleSetCommand},
    {182, 23, "org-role-unset", NewOrgRoleUnsetCommand},
    {183, 24, "org-user-remove", NewOrgUserRemoveCommand},
    {184, 25, "org-user-add", NewOrgUserAddCommand},
    {185, 26, "space-users", NewSpaceUsersCommand},
    {186, 27, "space-role-set", NewSpaceRoleSetCommand},
    {187, 28, "space-role-unset", NewSpaceRoleUnsetCommand},
    {188, 29, "space-roles", NewSpaceRolesCommand},
};

// Each old name runs an object of its own, not the one of the "account" row.
template <std::size_t I>
std::unique_ptr<Command> MakeOldName(SharedServices& services) {
  // The index is a template argument so that each entry gets a plain function of its own, which
  // fits the pointer in a row.
  return std::make_unique<kit::DeprecatedCommand>("iam", kRoleRows[I].name, "",
                                                  kRoleRows[I].make(services));
}

template <std::size_t... I>
CommandRows Rows(std::index_sequence<I...>) {
  // Entry 0 gives position 179 here and position 20 in the insertion below.
  CommandRows rows = {CommandRow{kRoleRows[I].account_position, kRoleRows[I].make}...};
  rows.insert(rows.end(), {CommandRow{kRoleRows[I].iam_position, &MakeOldName<I>}...});
  return rows;
}

}  // namespace

CommandRows RoleRows() { return Rows(std::make_index_sequence<std::size(kRoleRows)>()); }

}  // namespace zt::commands::account
