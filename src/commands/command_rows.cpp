/*
 * Keeps the core command table as one compile-time array of pointers and hands it out as a vector.
 * The array holds addresses of definitions that the areas' own files define and their headers
 * declare, so it needs no registration step at start-up and owns none of the objects. CoreRows
 * copies the pointers in array order without sorting or filtering, hidden old names included. A
 * definition that is not listed here is therefore absent from what CoreRows returns, even when its
 * area compiles it. Rows of one area need not stand together: the root commands open the table and
 * two more follow the "cf" row, while the account commands come once under their old names and
 * again at the end.
 */
#include "commands/command_rows.h"

#include "commands/account/org_commands.h"
#include "commands/account/role_commands.h"
#include "commands/account/space_commands.h"
#include "commands/account/user_commands.h"
#include "commands/app/app_commands.h"
#include "commands/app/pass_through_table.h"
#include "commands/billing/commands.h"
#include "commands/catalog/templates.h"
#include "commands/cf/help.h"
#include "commands/iam/iam_commands.h"
#include "commands/plugin/commands.h"
#include "commands/resource/resource_commands.h"
#include "commands/root/api.h"
#include "commands/root/config.h"
#include "commands/root/info.h"
#include "commands/root/login.h"
#include "commands/root/logout.h"
#include "commands/root/regions.h"
#include "commands/root/target.h"
#include "commands/root/update.h"
#include "commands/service/pass_through_table.h"

namespace zt::commands {
namespace {

// The core command table in its order, which decides the look-up order and every help
// listing: each command's definition once, a hidden old name where its old namespace lists
// it. A new command goes where its help should show it; nothing else is numbered.
constexpr const CommandDefinition* kCoreRows[] = {
    // Commands without a namespace.
    &root::kApi,
    &root::kLogin,
    &root::kLogout,
    &root::kTarget,
    &root::kInfo,
    &root::kConfig,
    // "catalog": the template commands (the catalog plug-in adds the rest).
    &catalog::kTemplates,
    &catalog::kTemplate,
    &catalog::kTemplateRun,
    // The hidden old names in "iam" of the account commands.
    &account::kIAMOrgs,
    &account::kIAMOrg,
    &account::kIAMOrgCreate,
    &account::kIAMOrgReplicate,
    &account::kIAMOrgRename,
    &account::kIAMSpaces,
    &account::kIAMSpace,
    &account::kIAMSpaceCreate,
    &account::kIAMSpaceRename,
    &account::kIAMSpaceDelete,
    &account::kIAMOrgUsers,
    &account::kIAMOrgRoles,
    &account::kIAMOrgRoleSet,
    &account::kIAMOrgRoleUnset,
    &account::kIAMOrgUserRemove,
    &account::kIAMOrgUserAdd,
    &account::kIAMSpaceUsers,
    &account::kIAMSpaceRoleSet,
    &account::kIAMSpaceRoleUnset,
    &account::kIAMSpaceRoles,
    &account::kIAMUsers,
    &account::kIAMUserInvite,
    &account::kIAMUserReinvite,
    &account::kIAMUserDelete,
    &account::kIAMOrgAccount,
    &account::kIAMList,
    // "iam".
    &iam::kAPIKeys,
    &iam::kAPIKeyCreate,
    &iam::kAPIKeyDelete,
    &iam::kAPIKeyUpdate,
    &iam::kOAuthTokens,
    &iam::kDedicatedIDDisconnect,
    &iam::kRoles,
    &iam::kServiceIDs,
    &iam::kServiceID,
    &iam::kServiceIDCreate,
    &iam::kServiceIDUpdate,
    &iam::kServiceIDDelete,
    &iam::kServiceAPIKeys,
    &iam::kServiceAPIKey,
    &iam::kServiceAPIKeyCreate,
    &iam::kServiceAPIKeyUpdate,
    &iam::kServiceAPIKeyDelete,
    &iam::kServicePolicies,
    &iam::kServicePolicy,
    &iam::kServicePolicyCreate,
    &iam::kServicePolicyUpdate,
    &iam::kServicePolicyDelete,
    &iam::kUserPolicies,
    &iam::kUserPolicy,
    &iam::kUserPolicyCreate,
    &iam::kUserPolicyUpdate,
    &iam::kUserPolicyDelete,
    // "app".
    &app::kPush,
    &app::kList,
    &app::kShow,
    &app::kScale,
    &app::kDelete,
    &app::kRename,
    &app::kStart,
    &app::kStop,
    &app::kRestart,
    &app::kRestage,
    &app::kInstanceRestart,
    &app::kEvents,
    &app::kFiles,
    &app::kLogs,
    &app::kEnv,
    &app::kEnvSet,
    &app::kEnvUnset,
    &app::kStacks,
    &app::kStackShow,
    &app::kManifestCreate,
    &app::kCert,
    &app::kCertAdd,
    &app::kCertRemove,
    &app::kRoutes,
    &app::kRouteCheck,
    &app::kRouteMap,
    &app::kRouteUnmap,
    &app::kRouteCreate,
    &app::kRouteDelete,
    &app::kOrphanedRoutesDelete,
    &app::kDomains,
    &app::kDomainCreate,
    &app::kDomainDelete,
    &app::kSharedDomainCreate,
    &app::kSharedDomainDelete,
    // "service".
    &service::kOfferings,
    &service::kList,
    &service::kShow,
    &service::kCreate,
    &service::kUpdate,
    &service::kDelete,
    &service::kRename,
    &service::kBind,
    &service::kUnbind,
    &service::kKeyCreate,
    &service::kKeyDelete,
    &service::kKeys,
    &service::kKeyShow,
    &service::kUserProvidedCreate,
    &service::kUserProvidedUpdate,
    // The hidden old names in "network" and "security".
    &root::kNetworkRegions,
    &app::kNetworkRoutes,
    &app::kNetworkRouteCheck,
    &app::kNetworkRouteMap,
    &app::kNetworkRouteUnmap,
    &app::kNetworkRouteCreate,
    &app::kNetworkRouteDelete,
    &app::kNetworkOrphanedRoutesDelete,
    &app::kNetworkDomains,
    &app::kNetworkDomainCreate,
    &app::kNetworkDomainDelete,
    &app::kNetworkSharedDomainCreate,
    &app::kNetworkSharedDomainDelete,
    &app::kSecurityCert,
    &app::kSecurityCertAdd,
    &app::kSecurityCertRemove,
    // "billing".
    &billing::kAccountUsage,
    &billing::kOrgUsage,
    &billing::kOrgsUsageSummary,
    // "plugin".
    &plugin::kInstall,
    &plugin::kUpdate,
    &plugin::kUninstall,
    &plugin::kList,
    &plugin::kShow,
    &plugin::kRepoAdd,
    &plugin::kRepoRemove,
    &plugin::kRepos,
    &plugin::kRepoPlugin,
    &plugin::kRepoPlugins,
    // "resource".
    &resource::kGroups,
    &resource::kGroup,
    &resource::kGroupCreate,
    &resource::kQuotas,
    &resource::kQuota,
    &resource::kGroupUpdate,
    &resource::kServiceInstances,
    &resource::kServiceInstance,
    &resource::kServiceInstanceCreate,
    &resource::kServiceInstanceUpdate,
    &resource::kServiceInstanceDelete,
    &resource::kServiceKeyCreate,
    &resource::kServiceKeys,
    &resource::kServiceKey,
    &resource::kServiceKeyDelete,
    &resource::kServiceBindings,
    &resource::kServiceBinding,
    &resource::kServiceBindingCreate,
    &resource::kServiceBindingDelete,
    &resource::kServiceAliases,
    &resource::kServiceAlias,
    &resource::kServiceAliasCreate,
    &resource::kServiceAliasUpdate,
    &resource::kServiceAliasDelete,
    // "cf".
    &cf::kHelp,
    // Commands without a namespace.
    &root::kUpdate,
    &root::kRegions,
    // "account".
    &account::kOrgs,
    &account::kOrg,
    &account::kOrgCreate,
    &account::kOrgReplicate,
    &account::kOrgRename,
    &account::kSpaces,
    &account::kSpace,
    &account::kSpaceCreate,
    &account::kSpaceRename,
    &account::kSpaceDelete,
    &account::kOrgUsers,
    &account::kOrgRoles,
    &account::kOrgRoleSet,
    &account::kOrgRoleUnset,
    &account::kOrgUserRemove,
    &account::kOrgUserAdd,
    &account::kSpaceUsers,
    &account::kSpaceRoleSet,
    &account::kSpaceRoleUnset,
    &account::kSpaceRoles,
    &account::kUsers,
    &account::kUserInvite,
    &account::kUserReinvite,
    &account::kUserDelete,
    &account::kOrgAccount,
    &account::kList,
};

}  // namespace

// Builds a new vector on each call, so a caller may reorder or trim its copy without touching the
// table; the pointers still lead to the shared definitions, which the caller must not delete. The
// length comes from the array itself, so a new row needs no count changed. Position is simply the
// index: the six root rows take 0 to 5, kTemplates is 6 and kIAMOrgs is 9, and a row put in before
// kTemplates moves each later one up by one. Nothing here looks for duplicates, so a pointer
// listed twice would come out twice.
CommandRows CoreRows() { return CommandRows(std::begin(kCoreRows), std::end(kCoreRows)); }

}  // namespace zt::commands
