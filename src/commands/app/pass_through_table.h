// The app namespace's pass-through commands as data, in table order.
#pragma once

#include "commands/command.h"

namespace zt::commands::app {

extern const CommandSpec kPush;
extern const CommandSpec kList;
extern const CommandSpec kShow;
extern const CommandSpec kScale;
extern const CommandSpec kDelete;
extern const CommandSpec kRename;
extern const CommandSpec kStart;
extern const CommandSpec kStop;
extern const CommandSpec kRestart;
extern const CommandSpec kRestage;
extern const CommandSpec kInstanceRestart;
extern const CommandSpec kEvents;
extern const CommandSpec kFiles;
extern const CommandSpec kLogs;
extern const CommandSpec kEnv;
extern const CommandSpec kEnvSet;
extern const CommandSpec kEnvUnset;
extern const CommandSpec kStacks;
extern const CommandSpec kStackShow;
extern const CommandSpec kManifestCreate;
extern const CommandSpec kRoutes;
extern const CommandSpec kRouteCheck;
extern const CommandSpec kRouteCreate;
extern const CommandSpec kRouteDelete;
extern const CommandSpec kOrphanedRoutesDelete;
extern const CommandSpec kDomains;
extern const CommandSpec kDomainCreate;
extern const CommandSpec kDomainDelete;
extern const CommandSpec kSharedDomainCreate;
extern const CommandSpec kSharedDomainDelete;
extern const CommandSpec kNetworkRoutes;
extern const CommandSpec kNetworkRouteCheck;
extern const CommandSpec kNetworkRouteCreate;
extern const CommandSpec kNetworkRouteDelete;
extern const CommandSpec kNetworkOrphanedRoutesDelete;
extern const CommandSpec kNetworkDomains;
extern const CommandSpec kNetworkDomainCreate;
extern const CommandSpec kNetworkDomainDelete;
extern const CommandSpec kNetworkSharedDomainCreate;
extern const CommandSpec kNetworkSharedDomainDelete;

}  // namespace zt::commands::app
