#include "infra_plugin/commands/ipsec/ipsec_commands.h"
#include "infra_plugin/commands/network/network_common.h"
#include "infra_plugin/managers/ipsec/ipsec_manager.h"
#include "toolkit/product.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::ipsec {

using i18n::T;

Status OrderCommand::Run(cmdline::Context& context) {
  std::string datacenter = context.String("datacenter");
  if (datacenter.empty()) {
    return Fail(network::UsageError("Incorrect Usage: -d|--datacenter is required."));
  }
  auto receipt = IPSECManager.OrderTunnelContext(datacenter);
  if (!receipt) {
    return Fail(network::FailureError("Failed to order IPSec.Please try again later.\n", {},
                                  receipt.error()));
  }
  i18n::Fields fields{{"CommandName", toolkit::CLIName()}};
  if (receipt->OrderId) fields["OrderID"] = *receipt->OrderId;
  UI.Ok();
  UI.Say(T("Order {{.OrderID}} was placed.", fields));
  UI.Say(T("You may run '{{.CommandName}} sk ipsec list --order {{.OrderID}}' to find this "
           "IPSec VPN after it is ready.",
           fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::ipsec
