// "app route-map" and "app route-unmap": a route for a Cloud Foundry application goes to
// the tool's map-route/unmap-route, one for a container group to the container service.
#pragma once

#include <memory>

#include "commands/command.h"

namespace zt::commands {
class SharedServices;
}

namespace zt::commands::app {

extern const CommandDefinition kRouteMap;
extern const CommandDefinition kRouteUnmap;
extern const CommandDefinition kNetworkRouteMap;
extern const CommandDefinition kNetworkRouteUnmap;

}  // namespace zt::commands::app
