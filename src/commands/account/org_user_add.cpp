// account org-user-add: makes the user a member of the org, without a role.
#include "api/repositories/user_repository.h"
#include "commands/account/role_commands.h"
#include "commands/account/roles_kit.h"
#include "runtime/i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::account {
namespace {

using sdk::terminal::EntityNameColor;

// Makes the same "OrgUser" request that OrgRoleSet sends as its first step, and stops there.
class OrgUserAdd final : public RoleCommand {
 public:
  using RoleCommand::RoleCommand;

  Status Run(cmdline::Context& context) override {
    const std::string user = context.Arg(0);
    const std::string org_name = context.Arg(1);
    // Printed before the look-up, so it shows the org name as typed, and an unknown org is
    // reported after this line.
    UI().Say(runtime::i18n::T(
        "Adding user {{.TargetUser}} into org {{.TargetOrg}} as {{.CurrentUser}}...",
        {{"TargetUser", EntityNameColor(user)},
         {"TargetOrg", EntityNameColor(org_name)},
         {"CurrentUser", CurrentUser()}}));
    auto org = FindOrg(org_name);
    if (!org) return Fail(org.error());
    // Membership is granted through the role call, with "OrgUser" as the role. Whether the user
    // already belongs to the org is not tested first; the outcome is left to the repository.
    if (Status added = Users().SetOrgRoleByUsername(user, org->Guid, "OrgUser", Region()); !added) {
      return added;
    }
    UI().Ok();
    return {};
  }
};

}  // namespace

// Run reads user and org by position and relies on Exactly(2) for both being there.
constexpr CommandDefinition kOrgUserAdd = {
    .Metadata = {.Namespace = "account",
                 .Name = "org-user-add",
                 .Description = "Add a user into org (org manager required)",
                 .Usage = "${COMMAND_NAME} account org-user-add USER_NAME ORG"},
    .Arguments = Exactly(2),
    .Requirements = {.IsLoggedIn = true},
    .Make = &Make<OrgUserAdd>,
};

// The hidden old name in "iam".
constexpr CommandDefinition kIAMOrgUserAdd = OldName("iam", "org-user-add", kOrgUserAdd);

}  // namespace zt::commands::account
