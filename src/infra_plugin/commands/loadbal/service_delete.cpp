#include "infra_plugin/commands/loadbal/loadbal_commands.h"
#include "infra_plugin/commands/network/network_common.h"
#include "infra_plugin/managers/loadbal/loadbal_manager.h"

namespace zt::infra_plugin::commands::loadbal {

Status DeleteServiceCommand::Run(cmdline::Context& context) {
  static constexpr network::RemovalTexts kTexts{
      .id_usage = "Incorrect Usage: The service ID has to be a positive integer.",
      .question = "This will delete the service: {{.ServiceID}} from load balancer. Continue?",
      .done = "Service {{.ServiceID}} is being deleted from load balancer.",
      .failed = "Failed to delete service {{.ServiceID}} from load balancer.\n",
      .id_field = "ServiceID",
  };
  return network::RunRemoval(context, UI, kTexts, [this](std::int64_t id) {
    return LoadBalancerManager.DeleteService(id);
  });
}

}  // namespace zt::infra_plugin::commands::loadbal
