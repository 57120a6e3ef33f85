#include "infra_plugin/commands/globalip/globalip.h"
#include "infra_plugin/managers/network/network_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::globalip {

using namespace network;

Status UnassignCommand::Run(cmdline::Context& context) {
  if (auto count = RequireArguments(context, 1); !count) return count;
  auto id = IdArgument(context, 0, kIdUsage);
  if (!id) return Fail(id.error());
  if (auto unrouted = NetworkManager.UnassignGlobalIP(*id); !unrouted) {
    return Fail(FailureError("Failed to unassign global IP {{.ID}}.\n", {{"ID", *id}},
                             unrouted.error()));
  }
  UI.Ok();
  UI.Say(i18n::T("The transaction to unroute a global IP address is created, routes will be "
                 "updated in one or two minutes."));
  return {};
}

}  // namespace zt::infra_plugin::commands::globalip
