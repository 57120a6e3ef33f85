// app route-unmap: a route removed from a Cloud Foundry application or a container group.
#include "api/repositories/container_group_repositories.h"
#include "commands/app/app_commands.h"
#include "commands/app/route_command.h"

namespace zt::commands::app {
namespace {

// Texts and action handed to the shared route command: a progress and a success message for a CF
// application, the same pair for a container group, then the repository method that takes the
// route off a container group. The pairs use different placeholders, ResourceName against
// ContainerGroupName, so a text cannot be moved from one pair to the other unchanged.
const RouteAction kUnmap{
    "unmap-route",
    "Unmapping route '{{.Route}}' from CF application '{{.ResourceName}}'...",
    "\nRoute '{{.Route}}' was unmapped from CF application '{{.ResourceName}}'.",
    "Unmapping route '{{.Route}}' from container group '{{.ContainerGroupName}}'...",
    "\nRoute '{{.Route}}' was unmapped from container group '{{.ContainerGroupName}}'.\n",
    &api::repositories::ContainerGroupRouteRepository::UnmapRoute,
};

// The definition is not needed here, but the parameter has to stay because .Make takes a function
// of this signature.
std::unique_ptr<Command> MakeRouteUnmap(SharedServices& services, const CommandDefinition&) {
  return MakeRouteCommand(kUnmap, services);
}

}  // namespace

// Exactly(2) counts RESOURCE_NAME and DOMAIN; the hostname comes through -n and is not an
// argument.
constexpr CommandDefinition kRouteUnmap = {
    .Metadata = {.Namespace = "app",
                 .Name = "route-unmap",
                 .Description = "Remove a URL route from an app or a container group",
                 .Usage = "${COMMAND_NAME} app route-unmap RESOURCE_NAME DOMAIN [-n HOSTNAME]\n\n"
                          "RESOURCE_NAME is the name of app or container group",
                 .Flags = kRouteFlags},
    .Arguments = Exactly(2),
    .Requirements = {.SpaceTargeted = true},
    .Make = &MakeRouteUnmap,
};

// The hidden old name in "network".
constexpr CommandDefinition kNetworkRouteUnmap = OldName("network", "route-unmap", kRouteUnmap);

}  // namespace zt::commands::app
