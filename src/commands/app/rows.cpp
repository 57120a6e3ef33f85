#include "commands/app/app_commands.h"
#include "commands/app/pass_through_table.h"
#include "commands/command_row.h"

namespace zt::commands::app {

// This area's rows of the core command table (see docs/ARCHITECTURE.md), with the hidden
// old names in "network" of its route and domain commands and in "security" of its
// certificate commands.
CommandRows Rows() {
  return {
      &kPush,
      &kList,
      &kShow,
      &kScale,
      &kDelete,
      &kRename,
      &kStart,
      &kStop,
      &kRestart,
      &kRestage,
      &kInstanceRestart,
      &kEvents,
      &kFiles,
      &kLogs,
      &kEnv,
      &kEnvSet,
      &kEnvUnset,
      &kStacks,
      &kStackShow,
      &kManifestCreate,
      &kRoutes,
      &kRouteCheck,
      &kRouteCreate,
      &kRouteDelete,
      &kOrphanedRoutesDelete,
      &kDomains,
      &kDomainCreate,
      &kDomainDelete,
      &kSharedDomainCreate,
      &kSharedDomainDelete,
      &kNetworkRoutes,
      &kNetworkRouteCheck,
      &kNetworkRouteCreate,
      &kNetworkRouteDelete,
      &kNetworkOrphanedRoutesDelete,
      &kNetworkDomains,
      &kNetworkDomainCreate,
      &kNetworkDomainDelete,
      &kNetworkSharedDomainCreate,
      &kNetworkSharedDomainDelete,
      &kCert,
      &kCertAdd,
      &kCertRemove,
      &kSecurityCert,
      &kSecurityCertAdd,
      &kSecurityCertRemove,
      &kRouteMap,
      &kRouteUnmap,
      &kNetworkRouteMap,
      &kNetworkRouteUnmap,
  };
}

}  // namespace zt::commands::app
