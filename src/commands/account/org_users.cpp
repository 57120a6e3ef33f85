// account org-users: the org's users by role, or all its members with -a.
#include "api/repositories/user_repository.h"
#include "commands/account/role_commands.h"
#include "commands/account/roles_kit.h"
#include "runtime/i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::account {
namespace {

using sdk::terminal::EntityNameColor;

// Run only finds the org and chooses the listings. PrintUserTables gets the repository and the org
// GUID along with them, and its status becomes the result of the command.
class OrgUsers final : public RoleCommand {
 public:
  using RoleCommand::RoleCommand;

  Status Run(cmdline::Context& context) override {
    // Comes before the message because that shows the name of the org found, not the argument as
    // typed.
    auto org = FindOrg(context.Arg(0));
    if (!org) return Fail(org.error());
    UI().Say(runtime::i18n::T("Getting users in org '{{.Org}}' as {{.Username}}...",
                              {{"Org", EntityNameColor(org->Name)}, {"Username", CurrentUser()}}));
    api::repositories::UserRepository& users = Users();
    // The flag replaces the role listings and does not add to them: with -a there is one listing
    // of the org's users, with nothing to tell who holds which role.
    if (context.Bool("a")) {
      return PrintUserTables(UI(), users, org->Guid,
                             {{UserKind::kUsers, &api::repositories::UserRepository::GetOrgUsers}});
    }
    // Each kind is paired with the method that fetches its users. They are separate listings, so a
    // user who is both manager and auditor can turn up under both. A member without one of these
    // roles shows up only with -a.
    return PrintUserTables(
        UI(), users, org->Guid,
        {{UserKind::kManagers, &api::repositories::UserRepository::GetOrgManagers},
         {UserKind::kBillingManagers, &api::repositories::UserRepository::GetOrgBillingManagers},
         {UserKind::kAuditors, &api::repositories::UserRepository::GetOrgAuditors}});
  }
};

}  // namespace

constexpr runtime::command_registry::FlagDefinition kOrgUsersFlags[] = {
    {.Name = "a", .Kind = cmdline::FlagKind::kBool, .Usage = "List all users in the specified org"},
};

// Exactly(1) covers the org name alone; the flag is not counted among the arguments that Run reads
// by position.
constexpr CommandDefinition kOrgUsers = {
    .Metadata = {.Namespace = "account",
                 .Name = "org-users",
                 .Description = "Display users in specified organization by role",
                 .Usage = "${COMMAND_NAME} account org-users ORG [-a]",
                 .Flags = kOrgUsersFlags},
    .Arguments = Exactly(1),
    .Requirements = {.IsLoggedIn = true},
    .Make = &Make<OrgUsers>,
};

// The hidden old name in "iam".
constexpr CommandDefinition kIAMOrgUsers = OldName("iam", "org-users", kOrgUsers);

}  // namespace zt::commands::account
