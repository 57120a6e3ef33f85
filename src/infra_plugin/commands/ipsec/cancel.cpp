#include "infra_plugin/commands/ipsec/ipsec_commands.h"
#include "infra_plugin/commands/network/network_common.h"
#include "infra_plugin/managers/ipsec/ipsec_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::ipsec {

using i18n::T;

Status CancelCommand::Run(cmdline::Context& context) {
  if (auto count = network::RequireArguments(context, 1); !count) return count;
  auto id = ContextIdArgument(context);
  if (!id) return Fail(id.error());
  i18n::Fields fields{{"ContextID", *id}};
  auto go_on = network::ConfirmUnlessForced(
      UI, context.Bool("force"),
      i18n::T("This will cancel the IPSec: {{.ContextID}} and cannot be undone. Continue?",
              fields));
  if (!go_on) return Fail(go_on.error());
  if (!*go_on) return {};
  auto cancelled =
      IPSECManager.CancelTunnelContext(*id, context.Bool("immediate"), context.String("reason"));
  if (!cancelled) {
    return Fail(network::FailureError("Failed to cancel IPSec {{.ContextID}}.\n", fields,
                                  cancelled.error()));
  }
  UI.Ok();
  UI.Say(T("IPSec {{.ContextID}} is cancelled.", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::ipsec
