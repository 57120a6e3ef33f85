#include "infra_plugin/commands/subnet/subnet.h"
#include "infra_plugin/managers/network/network_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::subnet {

using namespace network;

Status CancelCommand::Run(cmdline::Context& context) {
  if (auto count = RequireArguments(context, 1); !count) return count;
  auto id = IdArgument(context, 0, "Incorrect Usage: The subnet ID has to be a positive integer.");
  if (!id) return Fail(id.error());
  i18n::Fields fields{{"ID", *id}};
  auto go_on = ConfirmUnlessForced(
      UI, context.Bool("force"),
      "This will cancel the subnet: {{.ID}} and cannot be undone. Continue?", fields);
  if (!go_on || !*go_on) return go_on ? Status{} : Fail(go_on.error());
  if (auto cancelled = NetworkManager.CancelSubnet(*id); !cancelled) {
    return Fail(FailureError(IsObjectNotFound(cancelled.error())
                                 ? "Unable to find subnet with ID: {{.ID}}.\n"
                                 : "Failed to cancel subnet: {{.ID}}.\n",
                             fields, cancelled.error()));
  }
  UI.Ok();
  UI.Say(i18n::T("Subnet {{.ID}} was cancelled.", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::subnet
