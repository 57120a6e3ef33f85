// account space-role-set: makes the user a member of the space's org, then gives the
// space role.
#include "api/repositories/user_repository.h"
#include "commands/account/role_commands.h"
#include "commands/account/roles_kit.h"
#include "runtime/i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::account {
namespace {

using sdk::terminal::EntityNameColor;

class SpaceRoleSet final : public RoleCommand {
 public:
  using RoleCommand::RoleCommand;

  // Every step returns at its first failure, and the order is check, announce, look up, change.
  // Nothing is changed until both the org and the space have been found.
  Status Run(cmdline::Context& context) override {
    const std::string user = context.Arg(0);
    const std::string org_name = context.Arg(1);
    const std::string space_name = context.Arg(2);
    const std::string role = context.Arg(3);
    // Checked before any output or request, so a misspelt role such as "spacemanager" can't leave
    // the user with a new org membership and no space role.
    if (!IsSpaceRole(role)) return Fail(UnrecognizedRole(role));
    UI().Say(runtime::i18n::T(
        "Assigning role {{.Role}} to user {{.TargetUser}} in org {{.TargetOrg}} / space "
        "{{.TargetSpace}} as {{.CurrentUser}}...",
        {{"Role", EntityNameColor(role)},
         {"TargetUser", EntityNameColor(user)},
         {"TargetOrg", EntityNameColor(org_name)},
         {"TargetSpace", EntityNameColor(space_name)},
         {"CurrentUser", CurrentUser()}}));
    auto found = FindOrgAndSpace(org_name, space_name);
    if (!found) return Fail(found.error());
    const std::string region = Region();
    // Membership comes first and isn't taken back if the space role then fails, so a failed run
    // can still have added the user to the org. "OrgUser" is passed directly, as IsOrgRole doesn't
    // accept it.
    if (Status member = Users().SetOrgRoleByUsername(user, found->org.Guid, "OrgUser", region);
        !member) {
      return member;
    }
    if (Status set = Users().SetSpaceRoleByUsername(user, found->space.Guid, role, region); !set) {
      return set;
    }
    UI().Ok();
    return {};
  }
};

// The usage is built by a function because its role list is translated at run time, which a
// constant in the definition couldn't hold.
std::string SpaceRoleSetUsage() {
  return SpaceRoleUsage("${COMMAND_NAME} account space-role-set USER_NAME ORG SPACE ROLE");
}

}  // namespace

// A login is enough, with no targeted org, since the org and the space are both named in the
// arguments.
constexpr CommandDefinition kSpaceRoleSet = {
    .Metadata = {.Namespace = "account",
                 .Name = "space-role-set",
                 .Description = "Assign a space role to a user (space manager required)",
                 .MakeUsage = &SpaceRoleSetUsage},
    .Arguments = Exactly(4),
    .Requirements = {.IsLoggedIn = true},
    .Make = &Make<SpaceRoleSet>,
};

// The hidden old name in "iam".
constexpr CommandDefinition kIAMSpaceRoleSet = OldName("iam", "space-role-set", kSpaceRoleSet);

}  // namespace zt::commands::account
