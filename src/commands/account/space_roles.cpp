// account space-roles: the logged-in user's space roles in one of the user's own orgs.
#include "api/repositories/user_repository.h"
#include "commands/account/role_commands.h"
#include "commands/account/roles_kit.h"
#include "commands/shared_services.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::account {
namespace {

using sdk::terminal::EntityNameColor;

class SpaceRoles final : public RoleCommand {
 public:
  using RoleCommand::RoleCommand;

  Status Run(cmdline::Context& context) override {
    const std::string org_name = context.Arg(0);
    // The stored GUID identifies the user in all requests below; the user name appears only in the
    // progress line.
    const std::string user_guid = services_.Config().UserGUID();
    UI().Say(runtime::i18n::T(
        "Retrieving all space roles of {{.CurrentUser}} under organization "
        "{{.TargetOrgName}}...",
        {{"CurrentUser", CurrentUser()}, {"TargetOrgName", EntityNameColor(org_name)}}));
    // Among the user's own orgs, not every org of the region.
    auto org = Users().GetOrgByName(user_guid, org_name, "");
    // The answer has two layers: the outer one fails when the request fails, and the inner one is
    // empty when the request worked but the user has no org of that name. Both must be checked
    // before the GUID is read.
    if (!org) return Fail(org.error());
    if (!*org) {
      return Fail(Error(runtime::i18n::T("Organization '{{.Name}}' was not found.",
                                         {{"Name", EntityNameColor(org_name)}})));
    }
    const std::string org_guid = (*org)->Guid;

    using Listing = Result<std::vector<api::models::SpaceFields>> (
        api::repositories::UserRepository::*)(std::string_view, std::string_view, std::string_view);
    // Pairs a role name with the repository method that lists its spaces, so one loop serves the
    // three roles.
    struct Held {
      const char* role;
      Listing list;
    };
    // This order shows in the output: a space held in several roles gets its rows as auditor,
    // manager, developer, because PrintRolesTable sorts by space name alone.
    const Held roles[] = {
        {"SpaceAuditor", &api::repositories::UserRepository::GetAuditedSpacesUnderOrg},
        {"SpaceManager", &api::repositories::UserRepository::GetManagedSpacesUnderOrg},
        {"SpaceDeveloper", &api::repositories::UserRepository::GetDevelopedSpacesUnderOrg}};
    std::vector<RoleRow> rows;
    // All three listings must succeed before anything is printed, so a failure in the last one
    // discards the rows gathered so far and no partial table appears. A space both audited and
    // developed adds two rows.
    for (const Held& held : roles) {
      auto spaces = (Users().*held.list)(user_guid, org_guid, "");
      if (!spaces) return Fail(spaces.error());
      for (const api::models::SpaceFields& space : *spaces) rows.push_back({space.Name, held.role});
    }
    // With no roles at all the rows are empty, and the user still sees OK and the table's headers.
    PrintRolesTable(UI(), runtime::i18n::T("Space"), std::move(rows));
    return {};
  }
};

}  // namespace

constexpr CommandDefinition kSpaceRoles = {
    .Metadata = {.Namespace = "account",
                 .Name = "space-roles",
                 .Description = "Get all space roles of current user under specific org",
                 .Usage = "${COMMAND_NAME} account space-roles ORG"},
    .Arguments = Exactly(1),
    .Requirements = {.IsLoggedIn = true},
    .Make = &Make<SpaceRoles>,
};

// The hidden old name in "iam".
constexpr CommandDefinition kIAMSpaceRoles = OldName("iam", "space-roles", kSpaceRoles);

}  // namespace zt::commands::account
