/*
 * Supplies the steps shared by the org and space role commands: a role name is checked against
 * fixed lists, org and space names are resolved to records with GUIDs, and results are printed as
 * tables. RoleCommand keeps only a reference to the shared services and asks them for the config,
 * UI and repositories on each call, so it caches nothing between steps. The org is looked up
 * before the space because the space search needs the org's GUID. Failures travel back as Result
 * or Status values, and no error is printed here.
 */
#include "commands/account/roles_kit.h"

#include <array>
#include <utility>

#include "api/repositories/repository_locator.h"
#include "api/repositories/user_repository.h"
#include "commands/account/account_kit.h"
#include "commands/requirements.h"
#include "commands/shared_services.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"
#include "toolkit/sort.h"

namespace zt::commands::account {
namespace {

// The size 3 is also part of OneOf's parameter type, so a fourth role means changing the array and
// OneOf together.
constexpr std::array<std::string_view, 3> kOrgRoleNames{"OrgManager", "BillingManager",
                                                        "OrgAuditor"};
constexpr std::array<std::string_view, 3> kSpaceRoleNames{"SpaceManager", "SpaceDeveloper",
                                                          "SpaceAuditor"};

bool OneOf(const std::array<std::string_view, 3>& roles, std::string_view role) {
  for (std::string_view known : roles) {
    if (known == role) return true;
  }
  return false;
}

std::string UserTableHeader(UserKind kind) {
  // The switch has no default label, so a compiler that checks enum switches can point out a new
  // UserKind without a header. kUsers breaks out to the final return, which also catches a value
  // outside the enum.
  switch (kind) {
    case UserKind::kManagers:
      return runtime::i18n::T("MANAGERS");
    case UserKind::kBillingManagers:
      return runtime::i18n::T("BILLING MANAGERS");
    case UserKind::kAuditors:
      return runtime::i18n::T("AUDITORS");
    case UserKind::kSpaceManagers:
      return runtime::i18n::T("SPACE MANAGERS");
    case UserKind::kSpaceDevelopers:
      return runtime::i18n::T("SPACE DEVELOPER");
    case UserKind::kSpaceAuditors:
      return runtime::i18n::T("SPACE AUDITORS");
    case UserKind::kUsers:
      break;
  }
  return runtime::i18n::T("USERS");
}

}  // namespace

bool IsOrgRole(std::string_view role) { return OneOf(kOrgRoleNames, role); }
bool IsSpaceRole(std::string_view role) { return OneOf(kSpaceRoleNames, role); }

Error UnrecognizedRole(std::string_view role) {
  return Error(
      runtime::i18n::T("Unrecognized role: \"{{.Role}}\".", {{"Role", std::string(role)}}));
}

void PrintUserTable(sdk::terminal::UI& ui, const std::vector<api::models::UserFields>& users,
                    UserKind kind) {
  auto table = ui.Table({UserTableHeader(kind)});
  if (users.empty()) table->Add({""});
  for (const api::models::UserFields& user : users) {
    if (!user.Username.empty()) {
      table->Add({user.Username});
    } else {
      table->Add({runtime::i18n::T("unknown username (GUID:{{.GUID}})", {{"GUID", user.Guid}})});
    }
  }
  table->Print();
}

Status PrintUserTables(sdk::terminal::UI& ui, api::repositories::UserRepository& users,
                       std::string_view guid, const std::vector<UserListing>& listings) {
  bool first = true;
  for (const UserListing& listing : listings) {
    // The separator goes before each table but the first, so three listings give two empty lines.
    // It is printed before the request, so it is already on screen if that listing then fails.
    if (!first) ui.Say("");
    first = false;
    // The listing is a pointer to a UserRepository method; the parentheses are needed because a
    // call binds tighter than the .* operator.
    auto listed = (users.*listing.list)(guid, "");
    if (!listed) return Fail(listed.error());
    PrintUserTable(ui, *listed, listing.kind);
  }
  return {};
}

void PrintRolesTable(sdk::terminal::UI& ui, const std::string& name_header,
                     std::vector<RoleRow> rows) {
  // Only Name is compared, so a space held in two roles gives rows that count as equal and whose
  // order rests on the sort being stable. Rows (dev, SpaceAuditor), (api, SpaceManager), (dev,
  // SpaceDeveloper) come out as api, then dev as auditor, then dev as developer. The rows are a
  // by-value parameter, so a caller's own vector isn't reordered.
  toolkit::SafeStableSort(rows, [](const RoleRow& a, const RoleRow& b) { return a.Name < b.Name; });
  auto table = ui.Table({name_header, runtime::i18n::T("Role")});
  for (const RoleRow& row : rows) table->Add({row.Name, row.Role});
  ui.Ok();
  table->Print();
}

std::string RoleCommand::Region() { return services_.Config().Region().Name; }

std::string RoleCommand::CurrentUser() {
  return sdk::terminal::EntityNameColor(services_.Config().Username());
}

Result<api::models::OrganizationFields> RoleCommand::FindOrg(std::string_view name) {
  return findOrgByName(name, Region(), services_.Locator().OrgRepository());
}

Result<RoleCommand::OrgAndSpace> RoleCommand::FindOrgAndSpace(std::string_view org_name,
                                                              std::string_view space_name) {
  auto org = FindOrg(org_name);
  if (!org) return Fail(org.error());
  auto space = findSpaceByName(space_name, org->Guid, org_name, Region(),
                               services_.Locator().SpaceRepository());
  if (!space) return Fail(space.error());
  // Moving out of org has to wait until here, since the space search above still reads its Guid.
  return OrgAndSpace{std::move(*org), std::move(*space)};
}

sdk::terminal::UI& RoleCommand::UI() { return services_.UI(); }

api::repositories::UserRepository& RoleCommand::Users() {
  return services_.Locator().UserRepository();
}

std::string SpaceRoleUsage(std::string_view command_line) {
  // The command line is joined on outside T, so its ${COMMAND_NAME} placeholder comes through
  // untouched and both space role commands hand T the same role text.
  return std::string(command_line) + "\n\n" +
         runtime::i18n::T(
             "ROLES:\n   SpaceManager - Invite and manage users, and enable features for a "
             "given space\n   SpaceDeveloper - Create and manage apps and services, and see "
             "logs and reports\n   SpaceAuditor - View logs, reports, and settings on this "
             "space");
}

}  // namespace zt::commands::account
