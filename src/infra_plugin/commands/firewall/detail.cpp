// "sk firewall detail": the rules of one firewall.
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/commands/firewall/firewall_command.h"
#include "infra_plugin/commands/kit/errors.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::firewall {
namespace {

class Detail final : public FirewallCommand {
 public:
  using FirewallCommand::FirewallCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

extern constexpr kit::CommandDefinition kDetail = {
    .Name = "detail",
    .Description = "Detail information about a firewall",
    .Usage = "${COMMAND_NAME} sk firewall detail  IDENTIFIER [OPTIONS]",
    .Run = &kit::Run<Detail>,
};

namespace {

using cells::FormatIntPointer;
using cells::FormatStringPointer;
using i18n::T;

// One template serves both the dedicated and the standard rule types, which works as long as both
// records have the members named here. The cells must keep the order of the seven headings in Run.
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

// Resolves the identifier, fetches the rules by the matching call and prints one row for each, in
// the order received.
Status Detail::Run(cmdline::Context& context) {
  auto id = FirewallIdArgument(context, FirewallManager);
  if (!id) return Fail(id.error());
  auto table = UI.Table(
      {"#", T("action"), T("protocol"), T("src_ip"), T("src_mask"), T("dest"), T("dest_mask")});
  // Everything that is not "vlan" takes the standard path, so a new firewall type would land there
  // unless it gets a branch of its own.
  if (id->Type == "vlan") {
    auto rules = FirewallManager.GetDedicatedFirewallRules(id->Id);
    if (!rules) {
      return Fail(
          kit::FailureError("Failed to get dedicated firewall rules.\n", {}, rules.error()));
    }
    AddRules(*table, *rules);
  } else {
    auto rules = FirewallManager.GetStandardFirewallRules(id->Id);
    if (!rules) {
      return Fail(kit::FailureError("Failed to get standard firewall rules.\n", {}, rules.error()));
    }
    AddRules(*table, *rules);
  }
  // Reached only when the rules were fetched; a failure above returns before anything is printed.
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::firewall
