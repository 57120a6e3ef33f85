// "sk firewall list": the account's firewalls, dedicated ones first.
#include "infra_api/datatypes/records/Network_Component.h"
#include "infra_api/datatypes/records/Network_Component_Firewall.h"
#include "infra_api/datatypes/records/Network_Vlan_Firewall.h"
#include "infra_api/datatypes/records/Virtual_Guest_Network_Component.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/commands/firewall/firewall_command.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/managers/firewall_manager.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::firewall {
namespace {

// Holds no state beyond the inherited UI and manager; the table is built and printed within one
// Run.
class List final : public FirewallCommand {
 public:
  using FirewallCommand::FirewallCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

extern constexpr kit::CommandDefinition kList = {
    .Name = "list",
    .Description = "List all firewalls on your account",
    .Usage = "${COMMAND_NAME} sk firewall list [OPTIONS]",
    .Run = &kit::Run<List>,
};

using cells::FormatIntPointer;
using i18n::T;

// Dedicated firewalls first, then the standard ones of each VLAN; nothing is sorted.
Status List::Run(cmdline::Context& context) {
  // Each Add below must supply four cells in this order. The last column holds a VLAN, guest or
  // hardware ID, depending on the row's type.
  auto table = UI.Table({T("firewall id"), T("type"), T("features"), T("server/vlan id")});
  auto vlans = FirewallManager.GetFirewalls();
  if (!vlans) {
    return Fail(kit::FailureError("Failed to get firewalls on your account.\n", {}, vlans.error()));
  }
  // This pass adds the dedicated firewalls. An absent flag counts as 0 and skips the VLAN, and the
  // check for NetworkVlanFirewall protects the dereference in the row below.
  for (const auto& vlan : *vlans) {
    if (!vlan.NetworkVlanFirewall || vlan.DedicatedFirewallFlag.value_or(0) == 0) continue;
    table->Add({"vlan:" + FormatIntPointer(vlan.NetworkVlanFirewall->Id), "VLAN - dedicated",
                vlan.HighAvailabilityFirewallFlag.value_or(false) ? "HA" : "-",
                FormatIntPointer(vlan.Id)});
  }
  // A second pass over the same VLANs is what keeps the standard firewalls after all dedicated
  // ones; merging the loops would interleave them.
  for (const auto& vlan : *vlans) {
    if (vlan.DedicatedFirewallFlag.value_or(0) == 1) continue;
    for (const auto& component : vlan.FirewallGuestNetworkComponents) {
      // Only this exact status hides a component; one with any other status is listed.
      if (component.Status == "no_edit") continue;
      // Stays empty when the component carries no guest record, so the row is still added and the
      // formatter receives a missing value.
      std::optional<std::int64_t> guest;
      if (component.GuestNetworkComponent) guest = component.GuestNetworkComponent->GuestId;
      table->Add({"vs:" + FormatIntPointer(component.Id), "Virtual Server - standard", "-",
                  FormatIntPointer(guest)});
    }
    for (const auto& component : vlan.FirewallNetworkComponents) {
      if (component.Status == "no_edit") continue;
      std::optional<std::int64_t> hardware;
      // The hardware ID sits two optional links away, and both must be present before it is read.
      // If either is missing the firewall still gets its row.
      if (component.NetworkComponent && component.NetworkComponent->DownlinkComponent) {
        hardware = component.NetworkComponent->DownlinkComponent->HardwareId;
      }
      table->Add({"server:" + FormatIntPointer(component.Id), "Hardware Server - standard", "-",
                  FormatIntPointer(hardware)});
    }
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::firewall
