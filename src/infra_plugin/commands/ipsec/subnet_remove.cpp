#include "infra_plugin/commands/ipsec/ipsec_commands.h"
#include "infra_plugin/commands/network/network_common.h"
#include "infra_plugin/managers/ipsec/ipsec_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::ipsec {

Status RemoveSubnetCommand::Run(cmdline::Context& context) {
  if (auto count = network::RequireArguments(context, 3); !count) return count;
  auto id = ContextIdArgument(context);
  if (!id) return Fail(id.error());
  auto subnet_id =
      network::IdArgument(context, 1, "Incorrect Usage: The subnet ID has to be a positive integer.");
  if (!subnet_id) return Fail(subnet_id.error());
  std::string type_word = context.Arg(2);
  auto type = SubnetTypeOf(type_word);
  if (!type) return Fail(type.error());
  auto tunnel = IPSECManager.GetTunnelContext(*id, "");
  if (!tunnel) {
    return Fail(network::FailureError("Failed to get IPSec with ID {{.ID}}.\n", {{"ID", *id}},
                                  tunnel.error()));
  }
  i18n::Fields fields{{"Type", type_word}, {"ID", *subnet_id}, {"ContextID", *id}};
  auto detached = (IPSECManager.*type->Detach)(*id, *subnet_id);
  if (!detached) {
    return Fail(network::FailureError(
        "Failed to remove {{.Type}} subnet #{{.ID}} from IPSec {{.ContextID}}.\n", fields,
        detached.error()));
  }
  UI.Ok();
  UI.Say(i18n::T("Removed {{.Type}} subnet #{{.ID}} from IPSec {{.ContextID}}.", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::ipsec
