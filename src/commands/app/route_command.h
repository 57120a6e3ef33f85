// What "app route-map" and "app route-unmap" share: a route for a Cloud Foundry application
// goes to the tool's map-route or unmap-route, one for a container group to the container
// service; the action says which.
#pragma once

#include <memory>
#include <string_view>

#include "commands/command.h"

namespace zt::api::repositories {
class ContainerGroupRouteRepository;
}

namespace zt::commands {
class SharedServices;
}

namespace zt::commands::app {

// What differs between mapping and unmapping; the texts are message ids.
struct RouteAction {
  const char* cf_command;
  const char* app_progress;
  const char* app_result;
  const char* group_progress;
  const char* group_result;
  Status (api::repositories::ContainerGroupRouteRepository::*route)(std::string_view,
                                                                    std::string_view,
                                                                    std::string_view);
};

std::unique_ptr<Command> MakeRouteCommand(const RouteAction& action, SharedServices& services);

inline constexpr runtime::command_registry::FlagDefinition kRouteFlags[] = {
    {.Name = "n",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Hostname, if NOT provided, RESOURCE_NAME will be used as the hostname"},
};

}  // namespace zt::commands::app
