// The app namespace's pass-through commands as data, in table order.
#pragma once

#include "commands/command.h"

namespace zt::commands::app {

// These extern lines give the definitions external linkage. A constexpr at namespace scope would
// otherwise be private to its source file, so that file includes this header before defining them.
// Other files can store the addresses in constant tables but cannot read the fields at compile
// time. The values are constants, so they are in place before any start-up code runs.
extern const CommandDefinition kPush;
extern const CommandDefinition kList;
extern const CommandDefinition kShow;
extern const CommandDefinition kScale;
extern const CommandDefinition kDelete;
extern const CommandDefinition kRename;
extern const CommandDefinition kStart;
extern const CommandDefinition kStop;
extern const CommandDefinition kRestart;
extern const CommandDefinition kRestage;
extern const CommandDefinition kInstanceRestart;
extern const CommandDefinition kEvents;
extern const CommandDefinition kFiles;
extern const CommandDefinition kLogs;
extern const CommandDefinition kEnv;
extern const CommandDefinition kEnvSet;
extern const CommandDefinition kEnvUnset;
extern const CommandDefinition kStacks;
extern const CommandDefinition kStackShow;
extern const CommandDefinition kManifestCreate;
extern const CommandDefinition kRoutes;
extern const CommandDefinition kRouteCheck;
extern const CommandDefinition kRouteCreate;
extern const CommandDefinition kRouteDelete;
extern const CommandDefinition kOrphanedRoutesDelete;
extern const CommandDefinition kDomains;
extern const CommandDefinition kDomainCreate;
extern const CommandDefinition kDomainDelete;
extern const CommandDefinition kSharedDomainCreate;
extern const CommandDefinition kSharedDomainDelete;
// From here on come the old names, in the same order as the ten app definitions from kRoutes to
// kSharedDomainDelete. Keeping both runs alike makes a missing pair easy to spot.
extern const CommandDefinition kNetworkRoutes;
extern const CommandDefinition kNetworkRouteCheck;
extern const CommandDefinition kNetworkRouteCreate;
extern const CommandDefinition kNetworkRouteDelete;
extern const CommandDefinition kNetworkOrphanedRoutesDelete;
extern const CommandDefinition kNetworkDomains;
extern const CommandDefinition kNetworkDomainCreate;
extern const CommandDefinition kNetworkDomainDelete;
extern const CommandDefinition kNetworkSharedDomainCreate;
extern const CommandDefinition kNetworkSharedDomainDelete;

}  // namespace zt::commands::app
