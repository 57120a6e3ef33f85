#include "infra_plugin/commands/globalip/globalip.h"
#include "infra_plugin/managers/network/network_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::globalip {

using namespace network;

Status AssignCommand::Run(cmdline::Context& context) {
  if (auto count = RequireArguments(context, 2); !count) return count;
  auto id = IdArgument(context, 0, kIdUsage);
  if (!id) return Fail(id.error());
  std::string target = context.Arg(1);
  if (auto routed = NetworkManager.AssignGlobalIP(*id, target); !routed) {
    return Fail(FailureError("Failed to assign global IP {{.IpID}} to target {{.Target}}.\n",
                             {{"IpID", *id}, {"Target", target}}, routed.error()));
  }
  UI.Ok();
  UI.Say(i18n::T("The transaction to modify a global IP route is created, routes will be updated "
                 "in one or two minutes."));
  return {};
}

}  // namespace zt::infra_plugin::commands::globalip
