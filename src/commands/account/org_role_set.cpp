// account org-role-set: makes the user a member of the org, then gives the role.
#include "api/repositories/user_repository.h"
#include "commands/account/role_commands.h"
#include "commands/account/roles_kit.h"
#include "runtime/i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::account {
namespace {

using sdk::terminal::EntityNameColor;

// The role is given with two separate requests and no rollback: first "OrgUser", then the role
// asked for. A failure between them leaves the user a member of the org without the new role.
class OrgRoleSet final : public RoleCommand {
 public:
  using RoleCommand::RoleCommand;

  Status Run(cmdline::Context& context) override {
    const std::string user = context.Arg(0);
    const std::string role = context.Arg(2);
    // Checked ahead of the org look-up, so an unrecognized role ends the command before anything
    // is changed.
    if (!IsOrgRole(role)) return Fail(UnrecognizedRole(role));
    // The look-up has to come before the message, which shows the name from the org found and not
    // the typed one.
    auto org = FindOrg(context.Arg(1));
    if (!org) return Fail(org.error());
    UI().Say(runtime::i18n::T(
        "Assigning role {{.Role}} to user {{.TargetUser}} in org {{.TargetOrg}} as "
        "{{.CurrentUser}}...",
        {{"Role", EntityNameColor(role)},
         {"TargetUser", EntityNameColor(user)},
         {"TargetOrg", EntityNameColor(org->Name)},
         {"CurrentUser", CurrentUser()}}));
    // Read once, so that membership and role are sent with the same region.
    const std::string region = Region();
    // Membership first: a role is only given to a member.
    if (Status member = Users().SetOrgRoleByUsername(user, org->Guid, "OrgUser", region); !member) {
      return member;
    }
    // A failure here is returned as it is and the membership set above stays in place.
    if (Status set = Users().SetOrgRoleByUsername(user, org->Guid, role, region); !set) return set;
    UI().Ok();
    return {};
  }
};

}  // namespace

// The arguments are user, org and role in that order, and Run reads them by position. Exactly(3)
// is what lets it skip a count of its own.
constexpr CommandDefinition kOrgRoleSet = {
    .Metadata = {.Namespace = "account",
                 .Name = "org-role-set",
                 .Description = "Assign an org role to a user (org manager required)",
                 .Usage =
                     "${COMMAND_NAME} account org-role-set USER_NAME ORG ROLE\n"
                     "\nROLES:\n   OrgManager - Invite and manage users, select and change plans, "
                     "and set spending limits\n"
                     "   BillingManager - Create and manage the billing account and payment info\n"
                     "   OrgAuditor - Read-only access to org info and reports"},
    .Arguments = Exactly(3),
    .Requirements = {.IsLoggedIn = true},
    .Make = &Make<OrgRoleSet>,
};

// The hidden old name in "iam".
constexpr CommandDefinition kIAMOrgRoleSet = OldName("iam", "org-role-set", kOrgRoleSet);

}  // namespace zt::commands::account
