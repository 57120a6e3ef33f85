// account org-users: the org's users by role, or all its members with -a.
#include "api/repositories/user_repository.h"
#include "commands/account/role_commands.h"
#include "commands/account/roles_kit.h"
#include "runtime/core_i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::account {
namespace {

using sdk::terminal::EntityNameColor;

class OrgUsers final : public RoleCommand {
 public:
  using RoleCommand::RoleCommand;

  command_registry::CommandMetadata GetMetadata() override {
    return AccountCommandMetadata(
        "org-users", i18n::T("Display users in specified organization by role"),
        i18n::T("${COMMAND_NAME} account org-users ORG [-a]"),
        {cmdline::BoolFlag("a", i18n::T("List all users in the specified org"))});
  }

  Status Run(cmdline::Context& context) override {
    if (Status ok = Check(context, 1); !ok) return ok;
    auto org = FindOrg(context.Arg(0));
    if (!org) return Fail(org.error());
    UI().Say(i18n::T("Getting users in org '{{.Org}}' as {{.Username}}...",
                     {{"Org", EntityNameColor(org->Name)}, {"Username", CurrentUser()}}));
    api::UserRepository& users = Users();
    if (context.Bool("a")) {
      return PrintUserTables(UI(), users, org->Guid,
                             {{UserKind::kUsers, &api::UserRepository::GetOrgUsers}});
    }
    return PrintUserTables(
        UI(), users, org->Guid,
        {{UserKind::kManagers, &api::UserRepository::GetOrgManagers},
         {UserKind::kBillingManagers, &api::UserRepository::GetOrgBillingManagers},
         {UserKind::kAuditors, &api::UserRepository::GetOrgAuditors}});
  }
};

}  // namespace

std::unique_ptr<Command> NewOrgUsersCommand(SharedServices& services) {
  return std::make_unique<OrgUsers>(services);
}

}  // namespace zt::commands::account
