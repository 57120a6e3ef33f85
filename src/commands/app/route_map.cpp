#include "commands/app/route_map.h"

#include <string>
#include <vector>

#include "api/repositories/container_group_repositories.h"
#include "api/repositories/repository_locator.h"
#include "runtime/cf_executor/cf_executor.h"
#include "commands/kit/container_group_matcher.h"
#include "commands/kit/find_resource.h"
#include "commands/kit/requirements.h"
#include "commands/shared_services.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/core_i18n/i18n.h"
#include "api/models/container_group.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::app {
namespace {

using sdk::terminal::EntityNameColor;

// What differs between mapping and unmapping; the texts are message ids.
struct RouteAction {
  const char* cf_command;
  const char* app_progress;
  const char* app_result;
  const char* group_progress;
  const char* group_result;
  Status (api::ContainerGroupRouteRepository::*route)(std::string_view, std::string_view,
                                                      std::string_view);
};

const RouteAction kMap{
    "map-route",
    "Mapping route '{{.Route}}' to CF application '{{.ResourceName}}'...",
    "\nRoute '{{.Route}}' was mapped to CF application '{{.ResourceName}}'.",
    "Mapping route '{{.Route}}' to container group '{{.ContainerGroupName}}'...",
    "\nRoute '{{.Route}}' was mapped to container group '{{.ContainerGroupName}}'.\n",
    &api::ContainerGroupRouteRepository::MapRoute,
};

const RouteAction kUnmap{
    "unmap-route",
    "Unmapping route '{{.Route}}' from CF application '{{.ResourceName}}'...",
    "\nRoute '{{.Route}}' was unmapped from CF application '{{.ResourceName}}'.",
    "Unmapping route '{{.Route}}' from container group '{{.ContainerGroupName}}'...",
    "\nRoute '{{.Route}}' was unmapped from container group '{{.ContainerGroupName}}'.\n",
    &api::ContainerGroupRouteRepository::UnmapRoute,
};

std::string RouteText(const std::string& host, const std::string& domain) {
  return host.empty() ? domain : host + "." + domain;
}

class RouteCommand final : public Command {
 public:
  RouteCommand(const RouteAction& action, SharedServices& services)
      : action_(action), services_(services) {}

  Status Run(cmdline::Context& context) override {
    const std::string& name = context.Args()[0];
    const std::string& domain = context.Args()[1];

    auto& locator = services_.Locator();
    auto app_matcher = kit::NewAppResourceMatcher(locator.AppServiceSummaryRepository());
    auto group_matcher = kit::NewContainerGroupMatcher(locator.ContainerGroupRepository());
    auto found = kit::FindResource(name, {app_matcher.get(), group_matcher.get()}, services_.UI());
    if (!found) return Fail(found.error());
    const kit::Resource& resource = *found;
    // The user named no type when asked which one was meant.
    if (resource.Type.Label.empty()) return {};

    const std::string host = context.IsSet("n") ? context.String("n") : resource.Name;
    if (resource.Type == kit::kCFApplicationResourceType) {
      return routeApp(resource.Name, domain, host);
    }
    if (resource.Type == kit::kContainerGroupResourceType) {
      return routeGroup(std::any_cast<const models::ContainerGroupDetail&>(resource.V), domain,
                        host);
    }
    return Fail("unsupported resource type '" + resource.Type.Label + "'.");
  }

 private:
  Status routeApp(const std::string& app, const std::string& domain, const std::string& host) {
    auto& ui = services_.UI();
    const i18n::Fields fields{{"Route", EntityNameColor(RouteText(host, domain))},
                              {"ResourceName", EntityNameColor(app)}};
    ui.Say(i18n::T(action_.app_progress, fields));
    std::vector<std::string> words{action_.cf_command, app, domain};
    if (!host.empty()) {
      words.push_back("-n");
      words.push_back(host);
    }
    Status invoked = services_.Executor().Invoke(words);
    if (invoked) ui.Say(i18n::T(action_.app_result, fields));
    return invoked;
  }

  Status routeGroup(const models::ContainerGroupDetail& group, const std::string& domain,
                    const std::string& host) {
    auto& ui = services_.UI();
    const i18n::Fields fields{{"Route", EntityNameColor(RouteText(host, domain))},
                              {"ContainerGroupName", EntityNameColor(group.Name)}};
    ui.Say(i18n::T(action_.group_progress, fields));
    auto& routes = services_.Locator().ContainerGroupRouteRepository();
    if (Status routed = (routes.*action_.route)(group.Id, domain, host); !routed) return routed;
    ui.Ok();
    ui.Say(i18n::T(action_.group_result, fields));
    return {};
  }

  const RouteAction& action_;
  SharedServices& services_;
};

std::unique_ptr<Command> MakeRouteMap(SharedServices& services, const CommandDefinition&) {
  return std::make_unique<RouteCommand>(kMap, services);
}

std::unique_ptr<Command> MakeRouteUnmap(SharedServices& services, const CommandDefinition&) {
  return std::make_unique<RouteCommand>(kUnmap, services);
}

constexpr command_registry::FlagDefinition kRouteFlags[] = {
    {.Name = "n",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Hostname, if NOT provided, RESOURCE_NAME will be used as the hostname"},
};

}  // namespace

constexpr CommandDefinition kRouteMap = {
    .Position = 88,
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

constexpr CommandDefinition kRouteUnmap = {
    .Position = 89,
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

// The hidden old names in "network".
constexpr CommandDefinition kNetworkRouteMap = OldName(116, "network", "route-map", kRouteMap);
constexpr CommandDefinition kNetworkRouteUnmap =
    OldName(117, "network", "route-unmap", kRouteUnmap);

}  // namespace zt::commands::app
