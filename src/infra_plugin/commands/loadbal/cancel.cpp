#include "infra_plugin/commands/loadbal/loadbal_commands.h"
#include "infra_plugin/commands/network/network_common.h"
#include "infra_plugin/managers/loadbal/loadbal_manager.h"

namespace zt::infra_plugin::commands::loadbal {

Status CancelCommand::Run(cmdline::Context& context) {
  static constexpr network::RemovalTexts kTexts{
      .id_usage = "Incorrect Usage: The load balancer ID has to be a positive integer.",
      .question = "This will cancel the load balancer: {{.LBID}} and cannot be undone. Continue?",
      .done = "Load balancer {{.LBID}} is cancelled.",
      .failed = "Failed to cancel load balancer {{.LBID}}.\n",
      .id_field = "LBID",
  };
  return network::RunRemoval(context, UI, kTexts, [this](std::int64_t id) {
    return LoadBalancerManager.CancelLoadBalancer(id);
  });
}

}  // namespace zt::infra_plugin::commands::loadbal
