#include "infra_plugin/commands/firewall/firewall_commands.h"
#include "infra_plugin/commands/firewall/firewall_id.h"
#include "infra_plugin/commands/network/network_common.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::firewall {

using i18n::T;

Status CancelCommand::Run(cmdline::Context& context) {
  auto id = FirewallIdArgument(context, FirewallManager);
  if (!id) return Fail(id.error());
  i18n::Fields fields{{"ID", context.Arg(0)}};
  auto go_on = network::ConfirmUnlessForced(
      UI, context.Bool("force"),
      i18n::T("This action will cancel the firewall {{.ID}} from your account. Continue?", fields));
  if (!go_on) return Fail(go_on.error());
  if (!*go_on) return {};
  auto cancelled = FirewallManager.CancelFirewall(id->Id, id->Type == "vlan");
  if (!cancelled) {
    bool not_found = cancelled.error().message().find("Skarneth_Exception_ObjectNotFound") !=
                     std::string::npos;
    return Fail(network::FailureError(not_found ? "Unable to find firewall with ID: {{.ID}}"
                                            : "Failed to cancel firewall: {{.ID}}",
                                  fields, cancelled.error()));
  }
  UI.Ok();
  UI.Say(T("Firewall {{.ID}} is being cancelled!", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::firewall
