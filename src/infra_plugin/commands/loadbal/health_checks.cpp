#include "infra_plugin/commands/loadbal/loadbal_commands.h"
#include "infra_plugin/commands/loadbal/lookup_list.h"
#include "infra_plugin/managers/loadbal/loadbal_manager.h"

namespace zt::infra_plugin::commands::loadbal {

Status HealthChecksCommand::Run(cmdline::Context& /*context*/) {
  return PrintLookupList<utils::HCTypesByID>(UI, LoadBalancerManager.GetHealthCheckTypes(), "Failed to get health check types.");
}

}  // namespace zt::infra_plugin::commands::loadbal
