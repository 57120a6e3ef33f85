// account space-users: the space's users by role.
#include "api/repositories/user_repository.h"
#include "commands/account/role_commands.h"
#include "commands/account/roles_kit.h"
#include "runtime/i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::account {
namespace {

using sdk::terminal::EntityNameColor;

class SpaceUsers final : public RoleCommand {
 public:
  using RoleCommand::RoleCommand;

  // The announcement comes before the look-ups, so it shows the org and space names as typed even
  // if one of them turns out not to exist.
  Status Run(cmdline::Context& context) override {
    const std::string org_name = context.Arg(0);
    const std::string space_name = context.Arg(1);
    UI().Say(
        runtime::i18n::T("Getting users in org {{.TargetOrg}} / space {{.TargetSpace}} as "
                         "{{.CurrentUser}}",
                         {{"TargetOrg", EntityNameColor(org_name)},
                          {"TargetSpace", EntityNameColor(space_name)},
                          {"CurrentUser", CurrentUser()}}));
    auto found = FindOrgAndSpace(org_name, space_name);
    if (!found) return Fail(found.error());
    // Each kind must be paired with the matching repository method, since nothing checks that a
    // header fits its list. Tables are printed as they arrive: if the developers' listing fails,
    // the managers' table is already on screen. A user with two space roles appears in two tables.
    return PrintUserTables(
        UI(), Users(), found->space.Guid,
        {{UserKind::kSpaceManagers, &api::repositories::UserRepository::GetSpaceManagers},
         {UserKind::kSpaceDevelopers, &api::repositories::UserRepository::GetSpaceDevelopers},
         {UserKind::kSpaceAuditors, &api::repositories::UserRepository::GetSpaceAuditors}});
  }
};

}  // namespace

// Both names are required arguments and the org is searched in the targeted region, so a login is
// the only requirement and no org has to be targeted.
constexpr CommandDefinition kSpaceUsers = {
    .Metadata = {.Namespace = "account",
                 .Name = "space-users",
                 .Description = "Display users in specified space by role",
                 .Usage = "${COMMAND_NAME} account space-users ORG SPACE"},
    .Arguments = Exactly(2),
    .Requirements = {.IsLoggedIn = true},
    .Make = &Make<SpaceUsers>,
};

// The hidden old name in "iam".
constexpr CommandDefinition kIAMSpaceUsers = OldName("iam", "space-users", kSpaceUsers);

}  // namespace zt::commands::account
