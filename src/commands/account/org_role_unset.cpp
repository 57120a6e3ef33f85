// account org-role-unset: takes one role; the user stays a member of the org.
#include "api/repositories/user_repository.h"
#include "commands/account/role_commands.h"
#include "commands/account/roles_kit.h"
#include "runtime/i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::account {
namespace {

using sdk::terminal::EntityNameColor;

// Unlike OrgRoleSet, this makes a single change, so there is no half-done state to think of:
// either the role is removed or the error is returned.
class OrgRoleUnset final : public RoleCommand {
 public:
  using RoleCommand::RoleCommand;

  Status Run(cmdline::Context& context) override {
    const std::string user = context.Arg(0);
    // Kept as typed because the message below is printed before the org is known.
    const std::string org_name = context.Arg(1);
    const std::string role = context.Arg(2);
    // The role goes into the removal request unchanged, so a name that is not an org role is
    // turned away first, before any output.
    if (!IsOrgRole(role)) return Fail(UnrecognizedRole(role));
    UI().Say(runtime::i18n::T(
        "Removing role {{.Role}} from user {{.TargetUser}} in org {{.TargetOrg}} as "
        "{{.CurrentUser}}...",
        {{"Role", EntityNameColor(role)},
         {"TargetUser", EntityNameColor(user)},
         {"TargetOrg", EntityNameColor(org_name)},
         {"CurrentUser", CurrentUser()}}));
    // Only the GUID of the result is used. If the look-up fails, the user has already seen the
    // "Removing role" line, followed by this error.
    auto org = FindOrg(org_name);
    if (!org) return Fail(org.error());
    // The removal carries no region, though the look-up used it.
    if (Status unset = Users().UnsetOrgRoleByUsername(user, org->Guid, role, ""); !unset) {
      // Leaving here skips the OK, which is printed only once the removal has succeeded.
      return unset;
    }
    UI().Ok();
    return {};
  }
};

}  // namespace

// Login is the only requirement set here. That the caller must be a manager or the user concerned
// is stated in the description, but Run does not check it.
constexpr CommandDefinition kOrgRoleUnset = {
    .Metadata = {.Namespace = "account",
                 .Name = "org-role-unset",
                 .Description =
                     "Remove an org role from a user (org manager or user him/herself only)",
                 .Usage =
                     "${COMMAND_NAME} account org-role-unset USER_NAME ORG ROLE\n"
                     "\nROLES:\n   OrgManager - Invite and manage users, select and change plans, "
                     "and set spending limits\n"
                     "   BillingManager - Create and manage the billing account and payment info\n"
                     "   OrgAuditor - Read-only access to org info and reports"},
    .Arguments = Exactly(3),
    .Requirements = {.IsLoggedIn = true},
    .Make = &Make<OrgRoleUnset>,
};

// The hidden old name in "iam".
constexpr CommandDefinition kIAMOrgRoleUnset = OldName("iam", "org-role-unset", kOrgRoleUnset);

}  // namespace zt::commands::account
