#include <memory>

#include "commands/account/org_commands.h"
#include "commands/account/role_commands.h"
#include "commands/account/space_commands.h"
#include "commands/account/user_commands.h"
#include "commands/command.h"
#include "commands/command_row.h"
#include "commands/kit/deprecated_command.h"
#include "commands/shared_services.h"

namespace zt::commands::account {
namespace {

// A hidden old name in "iam" over an object of its own, never the current row's.
template <const char* OldName, std::unique_ptr<Command> (*New)(SharedServices&)>
std::unique_ptr<Command> NewIAMAlias(SharedServices& services) {
  return std::make_unique<kit::DeprecatedCommand>("iam", OldName, "", New(services));
}

// A space wrapper over the shared configuration and executor.
template <std::unique_ptr<Command> (*make)(sdk::configuration::core_config::ReadWriter&,
                                           kit::ExecutorSource)>
std::unique_ptr<Command> Wrapper(SharedServices& services) {
  return make(services.Config(), SharedExecutor(services));
}

constexpr char kOrgs[] = "orgs";
constexpr char kOrg[] = "org";
constexpr char kOrgCreate[] = "org-create";
constexpr char kOrgReplicate[] = "org-replicate";
constexpr char kOrgRename[] = "org-rename";
constexpr char kSpaces[] = "spaces";
constexpr char kAccountUsers[] = "account-users";
constexpr char kAccountUserInvite[] = "account-user-invite";
constexpr char kAccountUserReinvite[] = "account-user-reinvite";
constexpr char kAccountUserDelete[] = "account-user-delete";
constexpr char kOrgAccount[] = "org-account";
constexpr char kAccounts[] = "accounts";

}  // namespace

// This area's rows of the core command table: {position, factory}, see docs/ARCHITECTURE.md.
// It also holds the hidden old names in "iam" of the account commands; the "iam" space
// aliases (16 to 19) are the iam area's.
CommandRows Rows() {
  CommandRows rows = {
      {10, NewIAMAlias<kOrgs, NewOrgsCommand>},
      {11, NewIAMAlias<kOrg, NewOrgCommand>},
      {12, NewIAMAlias<kOrgCreate, NewOrgCreateCommand>},
      {13, NewIAMAlias<kOrgReplicate, NewOrgReplicateCommand>},
      {14, NewIAMAlias<kOrgRename, NewOrgRenameCommand>},
      {15, NewIAMAlias<kSpaces, NewSpacesCommand>},
      {30, NewIAMAlias<kAccountUsers, NewUsersCommand>},
      {31, NewIAMAlias<kAccountUserInvite, NewUserInviteCommand>},
      {32, NewIAMAlias<kAccountUserReinvite, NewUserReinviteCommand>},
      {33, NewIAMAlias<kAccountUserDelete, NewUserDeleteCommand>},
      {34, NewIAMAlias<kOrgAccount, NewOrgAccountCommand>},
      {35, NewIAMAlias<kAccounts, NewListCommand>},
      {169, NewOrgsCommand},
      {170, NewOrgCommand},
      {171, NewOrgCreateCommand},
      {172, NewOrgReplicateCommand},
      {173, NewOrgRenameCommand},
      {174, NewSpacesCommand},
      {175, Wrapper<NewSpace>},
      {176, Wrapper<NewSpaceCreate>},
      {177, Wrapper<NewSpaceRename>},
      {178, Wrapper<NewSpaceDelete>},
      {189, NewUsersCommand},
      {190, NewUserInviteCommand},
      {191, NewUserReinviteCommand},
      {192, NewUserDeleteCommand},
      {193, NewOrgAccountCommand},
      {194, NewListCommand},
  };
  // The org and space role commands, with their hidden old names in "iam".
  for (CommandRow row : RoleRows()) rows.push_back(row);
  return rows;
}

}  // namespace zt::commands::account
