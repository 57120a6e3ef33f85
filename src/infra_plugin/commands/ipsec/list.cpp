#include "infra_plugin/commands/ipsec/ipsec_commands.h"
#include "infra_plugin/commands/network/network_common.h"
#include "infra_plugin/managers/ipsec/ipsec_manager.h"
#include "infra_plugin/utils/formatters.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::ipsec {

using i18n::T;

Status ListCommand::Run(cmdline::Context& context) {
  auto contexts = IPSECManager.GetTunnelContexts(context.Int64("order"), "");
  if (!contexts) {
    return Fail(network::FailureError("Failed to get IPSec on your account.", {}, contexts.error()));
  }
  if (contexts->empty()) {
    UI.Say(T("No IPSec was found."));
    return {};
  }
  auto table = UI.Table({T("ID"), T("Name"), T("FriendlyName"), T("Internal Peer IP Address"),
                         T("Customer Peer IP Address"), T("Created")});
  for (const auto& tunnel : *contexts) {
    table->Add({utils::FormatIntPointer(tunnel.Id), utils::FormatStringPointer(tunnel.Name),
                utils::FormatStringPointer(tunnel.FriendlyName),
                utils::FormatStringPointer(tunnel.InternalPeerIpAddress),
                utils::FormatStringPointer(tunnel.CustomerPeerIpAddress),
                utils::FormatSKTimePointer(tunnel.CreateDate)});
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::ipsec
