#include "infra_plugin/commands/globalip/globalip.h"
#include "infra_plugin/managers/network/network_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::globalip {

using namespace network;

Status CancelCommand::Run(cmdline::Context& context) {
  if (auto count = RequireArguments(context, 1); !count) return count;
  auto id = IdArgument(context, 0, kIdUsage);
  if (!id) return Fail(id.error());
  i18n::Fields fields{{"ID", *id}};
  auto go_on = ConfirmUnlessForced(
      UI, context.Bool("force"),
      "This will cancel the IP address: {{.ID}} and cannot be undone. Continue?", fields);
  if (!go_on || !*go_on) return go_on ? Status{} : Fail(go_on.error());
  if (auto cancelled = NetworkManager.CancelGlobalIP(*id); !cancelled) {
    // An address that is gone already is what the user asked for.
    if (IsObjectNotFound(cancelled.error())) {
      return Fail(FailureError("Unable to find global IP with ID: {{.ID}}.\n", fields,
                               cancelled.error(), 0));
    }
    return Fail(FailureError("Failed to cancel global IP: {{.ID}}.\n", fields, cancelled.error()));
  }
  UI.Ok();
  UI.Say(i18n::T("IP address {{.ID}} was cancelled.", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::globalip
