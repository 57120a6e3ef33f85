#include "infra_plugin/commands/loadbal/loadbal_commands.h"
#include "infra_plugin/commands/loadbal/lookup_list.h"
#include "infra_plugin/managers/loadbal/loadbal_manager.h"

namespace zt::infra_plugin::commands::loadbal {

Status RoutingMethodCommand::Run(cmdline::Context& /*context*/) {
  return PrintLookupList<utils::RoutingMethodsByID>(UI, LoadBalancerManager.GetRoutingMethods(), "Failed to get routing methods.");
}

}  // namespace zt::infra_plugin::commands::loadbal
