#include "infra_plugin/commands/loadbal/loadbal_commands.h"
#include "infra_plugin/commands/network/network_common.h"
#include "infra_plugin/managers/loadbal/loadbal_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::loadbal {

using i18n::T;

Status AddGroupCommand::Run(cmdline::Context& context) {
  if (auto count = network::RequireArguments(context, 1); !count) return count;
  auto id = LoadbalIdArgument(context, 0);
  if (!id) return Fail(id.error());
  // Each is required; a 0 counts as not given.
  struct Required {
    std::string_view flag;
    std::string_view missing;
  };
  static constexpr Required kRequired[] = {
      {"allocation", "Incorrect Usage: -a|--allocation is required."},
      {"port", "Incorrect Usage: -p|--port is required."},
      {"routing-type", "Incorrect Usage: -t|--routing-type is required."},
      {"routing-method", "Incorrect Usage: -m|--routing-method is required."},
  };
  for (const auto& required : kRequired) {
    if (context.Int64(required.flag) == 0) return Fail(network::UsageError(required.missing));
  }
  managers::GroupSettings settings{context.Int64("allocation"), context.Int64("port"),
                                   context.Int64("routing-type"), context.Int64("routing-method")};
  if (auto added = LoadBalancerManager.AddServiceGroup(*id, settings); !added) {
    return Fail(network::FailureError(
        "Failed to add service group to load balancer with ID {{.LoadbalID}}.\n",
        {{"LoadbalID", *id}}, added.error()));
  }
  UI.Ok();
  UI.Say(T("Load balancer service group is being added."));
  return {};
}

}  // namespace zt::infra_plugin::commands::loadbal
