// The definitions of the app commands that are not pass-through rows: the route and the
// domain certificate commands, with their hidden old names in "network" and "security".
#pragma once

#include "commands/command.h"

namespace zt::commands::app {

extern const CommandDefinition kRouteMap;
extern const CommandDefinition kRouteUnmap;
extern const CommandDefinition kNetworkRouteMap;
extern const CommandDefinition kNetworkRouteUnmap;

extern const CommandDefinition kCert;
extern const CommandDefinition kCertAdd;
extern const CommandDefinition kCertRemove;
extern const CommandDefinition kSecurityCert;
extern const CommandDefinition kSecurityCertAdd;
extern const CommandDefinition kSecurityCertRemove;

}  // namespace zt::commands::app
