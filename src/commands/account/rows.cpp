#include <memory>

#include "commands/account/role_commands.h"
#include "commands/account/user_commands.h"
#include "commands/command.h"
#include "commands/command_row.h"
#include "commands/kit/deprecated_command.h"

namespace zt::commands::account {
namespace {

// A hidden old name in "iam" over an object of its own, never the current row's.
template <const char* OldName, std::unique_ptr<Command> (*New)(SharedServices&)>
std::unique_ptr<Command> NewIAMAlias(SharedServices& services) {
  return std::make_unique<kit::DeprecatedCommand>("iam", OldName, "", New(services));
}

constexpr char kAccountUsers[] = "account-users";
constexpr char kAccountUserInvite[] = "account-user-invite";
constexpr char kAccountUserReinvite[] = "account-user-reinvite";
constexpr char kAccountUserDelete[] = "account-user-delete";
constexpr char kAccounts[] = "accounts";

}  // namespace

// This area's rows of the core command table: {position, factory}, see docs/ARCHITECTURE.md.
// It also holds the hidden old names in "iam" of the account commands.
CommandRows Rows() {
  CommandRows rows = {
      {30, NewIAMAlias<kAccountUsers, NewUsersCommand>},
      {31, NewIAMAlias<kAccountUserInvite, NewUserInviteCommand>},
      {32, NewIAMAlias<kAccountUserReinvite, NewUserReinviteCommand>},
      {33, NewIAMAlias<kAccountUserDelete, NewUserDeleteCommand>},
      {35, NewIAMAlias<kAccounts, NewListCommand>},
      {189, NewUsersCommand},
      {190, NewUserInviteCommand},
      {191, NewUserReinviteCommand},
      {192, NewUserDeleteCommand},
      {194, NewListCommand},
  };
  // The org and space role commands, with their hidden old names in "iam".
  for (CommandRow row : RoleRows()) rows.push_back(row);
  return rows;
}

}  // namespace zt::commands::account
