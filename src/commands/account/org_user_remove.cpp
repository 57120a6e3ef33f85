// account org-user-remove: takes every org role the user holds, then the user out of the
// org and all its spaces.
#include "api/repositories/user_repository.h"
#include "commands/account/role_commands.h"
#include "commands/account/roles_kit.h"
#include "commands/kit/confirm.h"
#include "commands/kit/flag_texts.h"
#include "runtime/i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::account {
namespace {

using sdk::terminal::EntityNameColor;

// Exact match, case included: the controller's user names are case-sensitive.
bool isUserIn(const std::string& username, const std::vector<api::models::UserFields>& users) {
  // An empty list gives false, which the caller takes as "role not held" and not as an error.
  for (const api::models::UserFields& user : users) {
    if (user.Username == username) return true;
  }
  return false;
}

// Works through several requests with no rollback: a listing for each role, a removal for each
// role held, then the removal from the org. If one fails, the roles already taken stay removed and
// the user is still in the org. A second run picks up from there, because roles no longer held are
// skipped.
class OrgUserRemove final : public RoleCommand {
 public:
  using RoleCommand::RoleCommand;

  Status Run(cmdline::Context& context) override {
    const std::string user = context.Arg(0);
    const std::string org_name = context.Arg(1);
    const runtime::i18n::Fields names = {{"User", EntityNameColor(user)},
                                         {"Org", EntityNameColor(org_name)}};
    // With --force the question is left out and the removal starts at once.
    if (!context.Bool("force")) {
      auto yes = kit::ConfirmDelete(
          runtime::i18n::T(
              "Do you really want to remove user {{.User}} from org {{.Org}} and all spaces "
              "belonging to the org?(Y/N)",
              names),
          UI());
      // A question that could not be put or answered is an error, unlike a "no".
      if (!yes) return Fail(yes.error());
      // A refusal ends the command with success. Nothing has been looked up or changed by then.
      if (!*yes) return {};
    }
    UI().Say(runtime::i18n::T(
        "Removing user {{.User}} from org {{.Org}} and all spaces belonging to the org...", names));
    auto org = FindOrg(org_name);
    if (!org) return Fail(org.error());
    // One value for the listings, the role removals and the final removal, so that they all
    // concern the same region.
    const std::string region = Region();

    UI().Say(runtime::i18n::T("Removing all org roles..."));
    api::repositories::UserRepository& users = Users();
    using Listing = Result<std::vector<api::models::UserFields>> (
        api::repositories::UserRepository::*)(std::string_view, std::string_view);
    // Pairs the role name sent in the removal with the method that lists its holders. The two must
    // match, or one role would be tested and another removed.
    struct Held {
      const char* role;
      Listing list;
    };
    const Held roles[] = {
        {"OrgManager", &api::repositories::UserRepository::GetOrgManagers},
        {"BillingManager", &api::repositories::UserRepository::GetOrgBillingManagers},
        {"OrgAuditor", &api::repositories::UserRepository::GetOrgAuditors}};
    for (const Held& held : roles) {
      // The repository lists all holders of a role in the org, so whether this user has it is
      // found by searching that list.
      auto listed = (users.*held.list)(org->Guid, region);
      if (!listed) return Fail(listed.error());
      // A role the user does not hold is skipped without a request. For a user who is only a
      // BillingManager, the loop makes three listings and one removal.
      if (!isUserIn(user, *listed)) continue;
      if (Status unset = users.UnsetOrgRoleByUsername(user, org->Guid, held.role, region); !unset) {
        return unset;
      }
    }
    // Closes the role phase only; the second OK below stands for the removal from the org.
    UI().Ok();

    UI().Say(runtime::i18n::T("Removing user from the org and all spaces belonging to the org..."));
    // Runs even if the loop removed nothing, since a user can be a member of the org without
    // holding one of the three roles.
    if (Status removed = users.RemoveFromOrgByUsername(user, org->Guid, true, region); !removed) {
      return removed;
    }
    UI().Ok();
    return {};
  }
};

}  // namespace

constexpr runtime::command_registry::FlagDefinition kOrgUserRemoveFlags[] = {
    {.Name = "force, f", .Kind = cmdline::FlagKind::kBool, .Usage = kit::kForceDeletionUsage},
};

// The flag is declared as "force, f", and Run asks for it by the long name.
constexpr CommandDefinition kOrgUserRemove = {
    .Metadata = {.Namespace = "account",
                 .Name = "org-user-remove",
                 .Description = "Remove a user from org (org manager or user him/herself only)",
                 .Usage = "${COMMAND_NAME} account org-user-remove USER_NAME ORG [-f, --force]",
                 .Flags = kOrgUserRemoveFlags},
    .Arguments = Exactly(2),
    .Requirements = {.IsLoggedIn = true},
    .Make = &Make<OrgUserRemove>,
};

// The hidden old name in "iam".
constexpr CommandDefinition kIAMOrgUserRemove = OldName("iam", "org-user-remove", kOrgUserRemove);

}  // namespace zt::commands::account
