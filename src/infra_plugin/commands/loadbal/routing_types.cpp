// "sk loadbal routing-types": the routing types by id.
#include "infra_plugin/commands/loadbal/loadbal_command.h"
#include "infra_plugin/commands/loadbal/lookup_list.h"
#include "infra_plugin/managers/loadbal_manager.h"

namespace zt::infra_plugin::commands::loadbal {
namespace {

// Fetches the routing types through the load balancer manager and hands the result, failed or not,
// to the lookup printer it shares with other commands. The command holds no state of its own.
class RoutingTypes final : public LoadbalCommand {
 public:
  using LoadbalCommand::LoadbalCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

extern constexpr kit::CommandDefinition kRoutingTypes = {
    .Name = "routing-types",
    .Description = "List routing types",
    .Usage = "${COMMAND_NAME} sk loadbal routing-types",
    .Run = &kit::Run<RoutingTypes>,
};

Status RoutingTypes::Run(cmdline::Context& /*context*/) {
  // The template argument picks the cell type for the rows. The context goes unread, so the
  // command takes no argument or flag into account.
  return PrintLookupList<cells::RoutingTypesByID>(UI, LoadBalancerManager.GetRoutingTypes(),
                                                  "Failed to get routing types.");
}

}  // namespace zt::infra_plugin::commands::loadbal
