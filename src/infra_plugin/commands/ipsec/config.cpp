#include "infra_plugin/commands/ipsec/ipsec_commands.h"
#include "infra_plugin/commands/network/network_common.h"
#include "infra_plugin/managers/ipsec/ipsec_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::ipsec {

Status ConfigCommand::Run(cmdline::Context& context) {
  if (auto count = network::RequireArguments(context, 1); !count) return count;
  auto id = ContextIdArgument(context);
  if (!id) return Fail(id.error());
  i18n::Fields fields{{"ContextID", *id}};
  auto applied = IPSECManager.ApplyConfiguration(*id);
  if (!applied) {
    return Fail(network::FailureError(
        "Failed to enqueue configuration request for IPSec {{.ContextID}}.\n", fields,
        applied.error()));
  }
  UI.Ok();
  UI.Say(i18n::T("Configuration request received for IPSec {{.ContextID}}.", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::ipsec
