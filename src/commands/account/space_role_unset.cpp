// account space-role-unset: takes one space role; the org membership stays.
#include "api/repositories/user_repository.h"
#include "commands/account/role_commands.h"
#include "commands/account/roles_kit.h"
#include "runtime/i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::account {
namespace {

using sdk::terminal::EntityNameColor;

class SpaceRoleUnset final : public RoleCommand {
 public:
  using RoleCommand::RoleCommand;

  // Takes the same four arguments in the same order as space-role-set, but makes a single change,
  // so a failure leaves no half-done work behind from an earlier step.
  Status Run(cmdline::Context& context) override {
    const std::string user = context.Arg(0);
    const std::string org_name = context.Arg(1);
    const std::string space_name = context.Arg(2);
    const std::string role = context.Arg(3);
    // The comparison is exact, so an org role such as "OrgManager" is turned away here, before
    // anything is printed or requested.
    if (!IsSpaceRole(role)) return Fail(UnrecognizedRole(role));
    UI().Say(runtime::i18n::T(
        "Removing role {{.Role}} from user {{.TargetUser}} in org {{.TargetOrg}} / space "
        "{{.TargetSpace}} as {{.CurrentUser}}...",
        {{"Role", EntityNameColor(role)},
         {"TargetUser", EntityNameColor(user)},
         {"TargetOrg", EntityNameColor(org_name)},
         {"TargetSpace", EntityNameColor(space_name)},
         {"CurrentUser", CurrentUser()}}));
    // The org serves only to find the right space, as the same space name may exist in several
    // orgs. After this only the space's GUID is used, and a missing org or space ends the run
    // before the removal.
    auto found = FindOrgAndSpace(org_name, space_name);
    if (!found) return Fail(found.error());
    // The removal carries no region, though the look-ups used it.
    if (Status unset = Users().UnsetSpaceRoleByUsername(user, found->space.Guid, role, "");
        !unset) {
      return unset;
    }
    // Reached only when the removal reported success, so OK never follows a failed request.
    UI().Ok();
    return {};
  }
};

std::string SpaceRoleUnsetUsage() {
  return SpaceRoleUsage("${COMMAND_NAME} account space-role-unset USER_NAME ORG SPACE ROLE");
}

}  // namespace

// MakeUsage takes the place of a fixed Usage text, because the role list is translated when the
// usage is asked for.
constexpr CommandDefinition kSpaceRoleUnset = {
    .Metadata = {.Namespace = "account",
                 .Name = "space-role-unset",
                 .Description = "Remove a space role from a user (space manager required)",
                 .MakeUsage = &SpaceRoleUnsetUsage},
    .Arguments = Exactly(4),
    .Requirements = {.IsLoggedIn = true},
    .Make = &Make<SpaceRoleUnset>,
};

// The hidden old name in "iam".
constexpr CommandDefinition kIAMSpaceRoleUnset =
    OldName("iam", "space-role-unset", kSpaceRoleUnset);

}  // namespace zt::commands::account
