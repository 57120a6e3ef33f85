/*
 * Carries out a route command whose texts and calls are supplied by a RouteAction. Run looks the
 * name up among applications and container groups, settles the host and branches on the type
 * found. One branch passes words to the cf executor, the other calls a repository method through a
 * member pointer. Both print the progress text first, and the result text just when the call
 * succeeded.
 */
#include "commands/app/route_command.h"

#include <string>
#include <vector>

#include "api/models/container_group.h"
#include "api/repositories/container_group_repositories.h"
#include "api/repositories/repository_locator.h"
#include "commands/kit/container_group_matcher.h"
#include "commands/kit/find_resource.h"
#include "commands/requirements.h"
#include "commands/shared_services.h"
#include "runtime/cf_executor/cf_executor.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::app {
namespace {

using sdk::terminal::EntityNameColor;

// An empty host gives the bare domain without a leading dot: "web" and "example.com" make
// "web.example.com", while "" leaves "example.com".
std::string RouteText(const std::string& host, const std::string& domain) {
  return host.empty() ? domain : host + "." + domain;
}

class RouteCommand final : public Command {
 public:
  RouteCommand(const RouteAction& action, SharedServices& services)
      : action_(action), services_(services) {}

  Status Run(cmdline::Context& context) override {
    // Both indexes rely on the definition's argument count having been checked before; Run does
    // not check it again.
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

    // IsSet tells a missing -n from an empty one. Without it the name of the resource is the host;
    // with -n "" the host stays empty and the route is the domain itself.
    const std::string host = context.IsSet("n") ? context.String("n") : resource.Name;
    if (resource.Type == kit::kCFApplicationResourceType) {
      return routeApp(resource.Name, domain, host);
    }
    if (resource.Type == kit::kContainerGroupResourceType) {
      // The cast throws if V holds another type, so it must stay behind the type check.
      return routeGroup(std::any_cast<const api::models::ContainerGroupDetail&>(resource.V), domain,
                        host);
    }
    return Fail("unsupported resource type '" + std::string(resource.Type.Label) + "'.");
  }

 private:
  Status routeApp(const std::string& app, const std::string& domain, const std::string& host) {
    auto& ui = services_.UI();
    const runtime::i18n::Fields fields{{"Route", EntityNameColor(RouteText(host, domain))},
                                       {"ResourceName", EntityNameColor(app)}};
    ui.Say(runtime::i18n::T(action_.app_progress, fields));
    std::vector<std::string> words{action_.cf_command, app, domain};
    // Gives for instance "map-route web example.com -n www"; an empty host drops the last two
    // words.
    if (!host.empty()) {
      words.push_back("-n");
      words.push_back(host);
    }
    Status invoked = services_.Executor().Invoke(words);
    if (invoked) ui.Say(runtime::i18n::T(action_.app_result, fields));
    return invoked;
  }

  Status routeGroup(const api::models::ContainerGroupDetail& group, const std::string& domain,
                    const std::string& host) {
    auto& ui = services_.UI();
    const runtime::i18n::Fields fields{{"Route", EntityNameColor(RouteText(host, domain))},
                                       {"ContainerGroupName", EntityNameColor(group.Name)}};
    ui.Say(runtime::i18n::T(action_.group_progress, fields));
    auto& routes = services_.Locator().ContainerGroupRouteRepository();
    if (Status routed = (routes.*action_.route)(group.Id, domain, host); !routed) return routed;
    ui.Ok();
    ui.Say(runtime::i18n::T(action_.group_result, fields));
    return {};
  }

  // Kept as a reference, so the action must outlive the command.
  const RouteAction& action_;
  SharedServices& services_;
};

}  // namespace

std::unique_ptr<Command> MakeRouteCommand(const RouteAction& action, SharedServices& services) {
  return std::make_unique<RouteCommand>(action, services);
}

}  // namespace zt::commands::app
