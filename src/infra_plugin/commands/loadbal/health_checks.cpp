// "sk loadbal health-checks": the health check types by id.
#include "infra_plugin/commands/loadbal/loadbal_command.h"
#include "infra_plugin/commands/loadbal/lookup_list.h"
#include "infra_plugin/managers/loadbal_manager.h"

namespace zt::infra_plugin::commands::loadbal {
namespace {

// Passes the manager's read to PrintLookupList, which handles the failure, the sorting and the
// table.
class HealthChecks final : public LoadbalCommand {
 public:
  using LoadbalCommand::LoadbalCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

extern constexpr kit::CommandDefinition kHealthChecks = {
    .Name = "health-checks",
    .Description = "List health check types",
    .Usage = "${COMMAND_NAME} sk loadbal health-checks",
    .Run = &kit::Run<HealthChecks>,
};

Status HealthChecks::Run(cmdline::Context& /*context*/) {
  // The result goes in unchecked because PrintLookupList tests it before use. The template
  // argument picks the sort order, and the record type is deduced from the call.
  return PrintLookupList<cells::HCTypesByID>(UI, LoadBalancerManager.GetHealthCheckTypes(),
                                             "Failed to get health check types.");
}

}  // namespace zt::infra_plugin::commands::loadbal
