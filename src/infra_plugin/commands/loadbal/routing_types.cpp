#include "infra_plugin/commands/loadbal/loadbal_commands.h"
#include "infra_plugin/commands/loadbal/lookup_list.h"
#include "infra_plugin/managers/loadbal/loadbal_manager.h"

namespace zt::infra_plugin::commands::loadbal {

Status RoutingTypeCommand::Run(cmdline::Context& /*context*/) {
  return PrintLookupList<utils::RoutingTypesByID>(UI, LoadBalancerManager.GetRoutingTypes(), "Failed to get routing types.");
}

}  // namespace zt::infra_plugin::commands::loadbal
