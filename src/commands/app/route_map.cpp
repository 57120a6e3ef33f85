// app route-map: a route added to a Cloud Foundry application or a container group.
#include "api/repositories/container_group_repositories.h"
#include "commands/app/app_commands.h"
#include "commands/app/route_command.h"

namespace zt::commands::app {
namespace {

// Filled by position, and the first five members have one type, so swapped texts would still
// compile. The names in braces must match the fields set by RouteCommand: ResourceName for
// applications, ContainerGroupName for groups. It lives at namespace scope because the command
// keeps a reference to it.
const RouteAction kMap{
    "map-route",
    "Mapping route '{{.Route}}' to CF application '{{.ResourceName}}'...",
    "\nRoute '{{.Route}}' was mapped to CF application '{{.ResourceName}}'.",
    "Mapping route '{{.Route}}' to container group '{{.ContainerGroupName}}'...",
    "\nRoute '{{.Route}}' was mapped to container group '{{.ContainerGroupName}}'.\n",
    &api::repositories::ContainerGroupRouteRepository::MapRoute,
};

// The definition is ignored, since kMap already holds what sets this command apart.
std::unique_ptr<Command> MakeRouteMap(SharedServices& services, const CommandDefinition&) {
  return MakeRouteCommand(kMap, services);
}

}  // namespace

// Exactly(2) is what lets RouteCommand read the resource and the domain by index without a check.
constexpr CommandDefinition kRouteMap = {
    .Metadata = {.Namespace = "app",
                 .Name = "route-map",
                 .Description = "Add a URL route to an app or a container group",
                 .Usage = "${COMMAND_NAME} app route-map RESOURCE_NAME DOMAIN [-n HOSTNAME]\n\n"
                          "RESOURCE_NAME is the name of app or container group to be mapped with "
                          "a route",
                 .Flags = kRouteFlags},
    .Arguments = Exactly(2),
    .Requirements = {.SpaceTargeted = true},
    .Make = &MakeRouteMap,
};

// The hidden old name in "network".
constexpr CommandDefinition kNetworkRouteMap = OldName("network", "route-map", kRouteMap);

}  // namespace zt::commands::app
