// What the org and space role commands share: the role checks, the frame of their Run
// (argument count, login, org and space look-up in the targeted region), the user table
// of the "*-users" commands and the sorted roles table of "org-roles" and "space-roles".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "api/models/organization.h"
#include "api/models/space.h"
#include "api/models/user.h"
#include "cmdline/flag.h"
#include "commands/command.h"
#include "runtime/command_registry/command_registry.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}
namespace zt::api::repositories {
class UserRepository;
}

namespace zt::commands {
class SharedServices;
}

namespace zt::commands::account {

// "OrgManager", "BillingManager" or "OrgAuditor", case included; membership ("OrgUser")
// is no role a user may name.
bool IsOrgRole(std::string_view role);
// "SpaceManager", "SpaceDeveloper" or "SpaceAuditor", case included.
bool IsSpaceRole(std::string_view role);
Error UnrecognizedRole(std::string_view role);
// The usage of space-role-set and space-role-unset: their command line, a blank line and
// the space roles' list, translated.
std::string SpaceRoleUsage(std::string_view command_line);

// What a user table lists; its one header names it.
enum class UserKind {
  kUsers,
  kManagers,
  kBillingManagers,
  kAuditors,
  kSpaceManagers,
  kSpaceDevelopers,
  kSpaceAuditors,
};

// One row per user in list order, "unknown username (GUID:...)" for a user without a
// name; an empty list still shows one blank row under the header.
void PrintUserTable(sdk::terminal::UI& ui, const std::vector<api::models::UserFields>& users,
                    UserKind kind);

// One user table of a listing: what it lists, and the listing of the org or space.
struct UserListing {
  UserKind kind;
  Result<std::vector<api::models::UserFields>> (api::repositories::UserRepository::*list)(
      std::string_view guid, std::string_view region);
};

// The tables one after the other with an empty line between, each listing sent with `guid`
// and no region and printed before the next is asked for; a failed listing ends it there.
Status PrintUserTables(sdk::terminal::UI& ui, api::repositories::UserRepository& users,
                       std::string_view guid, const std::vector<UserListing>& listings);

struct RoleRow {
  std::string Name;  // the org or space
  std::string Role;
};

// Sorts by name, byte by byte (upper case first, no locale), then "OK" and the table of
// `name_header` and "Role".
void PrintRolesTable(sdk::terminal::UI& ui, const std::string& name_header,
                     std::vector<RoleRow> rows);

// The frame of a role command: the services, taken when it runs, and the shared steps.
class RoleCommand : public Command {
 public:
  explicit RoleCommand(SharedServices& services) : services_(services) {}

 protected:
  // The targeted region's name; empty when none is stored.
  std::string Region();
  // The logged-in user's name in the entity colour.
  std::string CurrentUser();
  Result<api::models::OrganizationFields> FindOrg(std::string_view name);
  // The org of that name and its space of that name, as the space commands name them.
  struct OrgAndSpace {
    api::models::OrganizationFields org;
    api::models::SpaceFields space;
  };
  Result<OrgAndSpace> FindOrgAndSpace(std::string_view org_name, std::string_view space_name);
  sdk::terminal::UI& UI();
  api::repositories::UserRepository& Users();

  SharedServices& services_;
};

}  // namespace zt::commands::account
