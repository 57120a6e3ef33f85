#include "infra_plugin/commands/firewall/firewall_commands.h"
#include "infra_plugin/commands/firewall/firewall_id.h"
#include "infra_plugin/commands/network/network_common.h"
#include "infra_plugin/utils/formatters.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::firewall {
namespace {

using i18n::T;
using utils::FormatIntPointer;
using utils::FormatStringPointer;

template <class Rule>
void AddRules(sdk::terminal::Table& table, const std::vector<Rule>& rules) {
  for (const Rule& rule : rules) {
    table.Add({FormatIntPointer(rule.OrderValue), FormatStringPointer(rule.Action),
               FormatStringPointer(rule.Protocol), FormatStringPointer(rule.SourceIpAddress),
               FormatStringPointer(rule.SourceIpSubnetMask),
               FormatStringPointer(rule.DestinationIpAddress) + ":" +
                   FormatIntPointer(rule.DestinationPortRangeStart) + "-" +
                   FormatIntPointer(rule.DestinationPortRangeEnd),
               FormatStringPointer(rule.DestinationIpSubnetMask)});
  }
}

}  // namespace

Status DetailCommand::Run(cmdline::Context& context) {
  auto id = FirewallIdArgument(context, FirewallManager);
  if (!id) return Fail(id.error());
  auto table = UI.Table({"#", T("action"), T("protocol"), T("src_ip"), T("src_mask"), T("dest"),
                         T("dest_mask")});
  if (id->Type == "vlan") {
    auto rules = FirewallManager.GetDedicatedFirewallRules(id->Id);
    if (!rules) {
      return Fail(network::FailureError("Failed to get dedicated firewall rules.\n", {}, rules.error()));
    }
    AddRules(*table, *rules);
  } else {
    auto rules = FirewallManager.GetStandardFirewallRules(id->Id);
    if (!rules) {
      return Fail(network::FailureError("Failed to get standard firewall rules.\n", {}, rules.error()));
    }
    AddRules(*table, *rules);
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::firewall
