// "sk loadbal routing-methods": the routing methods by id.
#include "infra_plugin/commands/loadbal/loadbal_command.h"
#include "infra_plugin/commands/loadbal/lookup_list.h"
#include "infra_plugin/managers/loadbal_manager.h"

namespace zt::infra_plugin::commands::loadbal {
namespace {

// Passes the manager's read to PrintLookupList, which handles the failure, the sorting and the
// table.
class RoutingMethods final : public LoadbalCommand {
 public:
  using LoadbalCommand::LoadbalCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

extern constexpr kit::CommandDefinition kRoutingMethods = {
    .Name = "routing-methods",
    .Description = "List routing methods",
    .Usage = "${COMMAND_NAME} sk loadbal routing-methods",
    .Run = &kit::Run<RoutingMethods>,
};

Status RoutingMethods::Run(cmdline::Context& /*context*/) {
  // RoutingMethodsByID must fit the records this manager call returns, as the template builds it
  // from them. The failure text is used only when the read fails; an empty list still prints the
  // table.
  return PrintLookupList<cells::RoutingMethodsByID>(UI, LoadBalancerManager.GetRoutingMethods(),
                                                    "Failed to get routing methods.");
}

}  // namespace zt::infra_plugin::commands::loadbal
