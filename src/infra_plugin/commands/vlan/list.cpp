// "sk vlan list": lists the account's VLANs, filtered and sorted.
#include "infra_api/datatypes/records/Hardware_Router.h"
#include "infra_api/datatypes/records/Network_Firewall_Module_Context_Interface.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/cells/vlansort.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/kit/network_command.h"
#include "infra_plugin/managers/network_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::vlan {
namespace {

// Prints VLANs as one row each in a nine-column table. Run passes the four filter flags to the
// manager, SortVlans reorders the returned vector in place, and a loop then adds the rows, so the
// table's order is the vector's order. Filtering is left to the manager while sorting is done
// here. An unsupported --sortby ends the command with a usage error before the table is printed.
class List final : public kit::NetworkCommand {
 public:
  using NetworkCommand::NetworkCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

// The column names offered in the --sortby text must match the strings SortVlans compares with, so
// a new sort column needs a change in both places.
constexpr kit::FlagDefinition kListFlags[] = {
    {kString, "sortby",
     "Column to sort by, options are: "
     "id,number,name,firewall,datacenter,hardware,virtual_servers,public_ips"},
    {kString, "d,datacenter", "Filter by datacenter shortname"},
    {kInt, "n,number", "Filter by VLAN number"},
    {kString, "name", "Filter by VLAN name"},
    {kInt, "order", "Filter by ID of the order that purchased the VLAN"},
};

}  // namespace

extern constexpr kit::CommandDefinition kList = {
    .Name = "list",
    .Description = "List all the VLANs on your account",
    .Usage =
        "${COMMAND_NAME} sk vlan list [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk vlan list -d dal09 --sortby number\n"
        "   This command lists all VLANs on current account filtering by datacenter equals to "
        "dal09, and sort them by VLAN number.",
    .Flags = kListFlags,
    .Run = &kit::Run<List>,
};

using namespace kit;
using i18n::T;
using Vlans = std::vector<infra_api::datatypes::Network_Vlan>;

namespace {

// The orders of --sortby; "datacenter" sorts by a value that no column shows.
bool SortVlans(const std::string& column, Vlans& vlans) {
  // Without --sortby the manager's order is kept and counts as success; false is reserved for an
  // unknown column.
  if (column.empty()) return true;
  // Names are compared with their case. Only this column has a second spelling, so "ID" sorts
  // while "Number" falls through to false.
  if (column == "id" || column == "ID") {
    cells::Sort(cells::VlanById(vlans));
  } else if (column == "number") {
    cells::Sort(cells::VlanByNumber(vlans));
  } else if (column == "name") {
    cells::Sort(cells::VlanByName(vlans));
  } else if (column == "firewall") {
    cells::Sort(cells::VlanByFirewall(vlans));
  } else if (column == "datacenter") {
    cells::Sort(cells::VlanByDatacenter(vlans));
  } else if (column == "hardware") {
    cells::Sort(cells::VlanByHardwareCount(vlans));
  } else if (column == "virtual_servers") {
    cells::Sort(cells::VlanByVirtualServerCount(vlans));
  } else if (column == "public_ips") {
    cells::Sort(cells::VlanByPublicIPCount(vlans));
  } else {
    return false;
  }
  return true;
}

}  // namespace

Status List::Run(cmdline::Context& context) {
  // The filters go over as read, with no test of whether a flag was given, so an absent flag
  // arrives as the value the context returns for it.
  auto vlans = NetworkManager.ListVlans(context.String("datacenter"), context.Int64("number"),
                                        context.String("name"), context.Int64("order"));
  if (!vlans)
    return Fail(FailureError("Failed to list VLANs on your account.\n", {}, vlans.error()));
  auto table =
      UI.Table({T("ID"), T("number"), T("name"), T("firewall"), T("network_space"),
                T("primary_router"), T("hardware"), T("virtual_servers"), T("public_ips")});
  std::string column = context.String("sortby");
  // Has to run before the loop below, because rows are added in vector order and are not sorted
  // afterwards.
  if (!SortVlans(column, *vlans)) {
    return Fail(UsageError("Incorrect Usage: --sortby {{.Column}} is not supported.",
                           {{"Column", column}}));
  }
  for (const auto& vlan : *vlans) {
    std::string router;
    // Router and host name can each be absent. Testing the router first keeps the second test from
    // dereferencing a missing record; in both cases the cell stays empty.
    if (vlan.PrimaryRouter && vlan.PrimaryRouter->Hostname) router = *vlan.PrimaryRouter->Hostname;
    // The cells follow the order of the headings above. The last three come from count fields of
    // the record, not from the length of a list, and one firewall interface is enough for a "Yes".
    table->Add({cells::FormatIntPointer(vlan.Id), cells::FormatIntPointer(vlan.VlanNumber),
                cells::FormatStringPointer(vlan.Name),
                vlan.FirewallInterfaces.empty() ? T("No") : T("Yes"),
                cells::FormatStringPointer(vlan.NetworkSpace), router,
                cells::FormatUIntPointer(vlan.HardwareCount),
                cells::FormatUIntPointer(vlan.VirtualGuestCount),
                cells::FormatUIntPointer(vlan.TotalPrimaryIpAddressCount)});
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::vlan
