// account org-roles: the org roles of the logged-in user, or of a user of the targeted
// account named by -u.
#include "api/repositories/account_repository.h"
#include "api/repositories/repository_locator.h"
#include "api/repositories/user_repository.h"
#include "commands/account/role_commands.h"
#include "commands/account/roles_kit.h"
#include "commands/requirements.h"
#include "commands/shared_services.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::account {
namespace {

using sdk::terminal::EntityNameColor;

// The listings go by user GUID. For the logged-in user it comes from the configuration; for -u it
// is found by searching the users of the targeted account. After that both cases take the same
// path.
class OrgRoles final : public RoleCommand {
 public:
  using RoleCommand::RoleCommand;

  Status Run(cmdline::Context& context) override {
    auto& config = services_.Config();
    // The presence of the flag decides, not its value: -u with the user's own ID still goes
    // through the account search and its extra requirements.
    const bool other_user = context.IsSet("u");
    std::string user_id = config.Username();
    // For -u this is only a starting value, which must be replaced before the listings below.
    std::string user_guid = config.UserGUID();
    if (other_user) {
      // These requirements are tested here and not in the command definition because only -u needs
      // them. Without the flag, a login is enough.
      if (Status ok = CheckRequirements(config, {.HasIAMToken = true, .HasAccount = true}); !ok) {
        return ok;
      }
      user_id = context.String("u");
    }
    UI().Say(runtime::i18n::T("Retrieving all organization roles of {{.UserId}}...",
                              {{"UserId", EntityNameColor(user_id)}}));
    if (other_user) {
      auto account_users =
          services_.Locator().AccountRepository().GetAccountUsers(config.Account().GUID);
      if (!account_users) return Fail(account_users.error());
      bool found = false;
      // The last of several users with that ID counts.
      for (const api::models::AccountUser& user : *account_users) {
        // The loop has no break, so a later match overwrites an earlier one: for ann/g1, bob/g2,
        // ann/g3, the ID ann gives g3. The comparison is exact, case included.
        if (user.UserId != user_id) continue;
        user_guid = user.UaaGuid;
        found = true;
      }
      // Without this stop, user_guid would still be that of the logged-in user, and the table
      // would show that user's roles under the other name.
      if (!found) {
        return Fail(Error(runtime::i18n::T("Unknown user ID {{.UserId}}",
                                           {{"UserId", EntityNameColor(user_id)}})));
      }
    }

    using Listing = Result<std::vector<api::models::OrganizationFields>> (
        api::repositories::UserRepository::*)(std::string_view, std::string_view);
    // Ties the role name shown in the table to the repository method that lists the orgs where the
    // user holds it.
    struct Held {
      const char* role;
      Listing list;
    };
    const Held roles[] = {
        {"OrgAuditor", &api::repositories::UserRepository::GetAuditedOrgs},
        {"BillingManager", &api::repositories::UserRepository::GetBillingManagedOrgs},
        {"OrgManager", &api::repositories::UserRepository::GetManagedOrgs}};
    std::vector<RoleRow> rows;
    for (const Held& held : roles) {
      // The inner parentheses are required, since a call binds more tightly than the
      // pointer-to-member operator.
      auto orgs = (Users().*held.list)(user_guid, "");
      // One failed listing ends the command before the table is printed, so a partial set of roles
      // is never shown as complete.
      if (!orgs) return Fail(orgs.error());
      // Each role held gives a row of its own: an auditor who also manages the org "dev" adds
      // dev/OrgAuditor and dev/OrgManager.
      for (const api::models::OrganizationFields& org : *orgs)
        rows.push_back({org.Name, held.role});
    }
    PrintRolesTable(UI(), runtime::i18n::T("Organization"), std::move(rows));
    return {};
  }
};

}  // namespace

constexpr runtime::command_registry::FlagDefinition kOrgRolesFlags[] = {
    {.Name = "u",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "User ID. If not specified, default to current user."},
};

// Only the login is required here; Run adds the account and token requirements when -u is given.
constexpr CommandDefinition kOrgRoles = {
    .Metadata = {.Namespace = "account",
                 .Name = "org-roles",
                 .Description = "Get all organization roles of a user under current account",
                 .Usage = "${COMMAND_NAME} account org-roles [-u USER_ID]",
                 .Flags = kOrgRolesFlags},
    .Arguments = Exactly(0),
    .Requirements = {.IsLoggedIn = true},
    .Make = &Make<OrgRoles>,
};

// The hidden old name in "iam".
constexpr CommandDefinition kIAMOrgRoles = OldName("iam", "org-roles", kOrgRoles);

}  // namespace zt::commands::account
