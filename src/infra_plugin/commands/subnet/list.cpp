// "sk subnet list": lists the account's subnets, filtered and sorted.
#include "infra_api/datatypes/records/Hardware.h"
#include "infra_api/datatypes/records/Location.h"
#include "infra_api/datatypes/records/Network_Subnet_IpAddress.h"
#include "infra_api/datatypes/records/Virtual_Guest.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/cells/subnetsort.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/kit/network_command.h"
#include "infra_plugin/managers/network_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::subnet {
namespace {

// Fetches the subnets that match the filters, sorts them in memory and prints one row for each.
// The filters are passed on to the manager, while --sortby is handled here after the fetch.
class List final : public kit::NetworkCommand {
 public:
  using NetworkCommand::NetworkCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

// Flags with two names are read by the long one in Run or by "v4" and "v6"; --sortby is checked
// against SortSubnets, so a new column needs a change both in this text and there.
constexpr kit::FlagDefinition kListFlags[] = {
    {kString, "sortby",
     "Column to sort by. Options are: "
     "id,identifier,type,network_space,datacenter,vlan_id,IPs,hardware,vs."},
    {kString, "d,datacenter", "Filter by datacenter shortname"},
    {kString, "identifier", "Filter by network identifier"},
    {kString, "t,subnet-type", "Filter by subnet type"},
    {kString, "network-space", "Filter by network space"},
    {kBool, "v4,ipv4", "Display only IPv4 subnets"},
    {kBool, "v6,ipv6", "Display only IPv6 subnets"},
    {kInt, "order", "Filter by the ID of order that purchased the subnets"},
};

}  // namespace

extern constexpr kit::CommandDefinition kList = {
    .Name = "list",
    .Description = "List all subnets on your account",
    .Usage =
        "${COMMAND_NAME} sk subnet list [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk subnet list -d dal09 -t PRIMARY --network-space PUBLIC --v4\n"
        "   This command lists IPv4 subnets on the current account filtering by datacenter equals "
        "to dal09, subnet type equals to PRIMARY, and network space equals to PUBLIC.",
    .Flags = kListFlags,
    .Run = &kit::Run<List>,
};

using namespace kit;
using i18n::T;
using Subnets = std::vector<infra_api::datatypes::Network_Subnet>;

namespace {

// The orders of --sortby, by key; "vs" sorts the virtual_servers column.
bool SortSubnets(const std::string& column, Subnets& subnets) {
  // Names are matched exactly. Only the ID column has two spellings, "id" and "ID", and it is also
  // the order used when no column is given; "ips" is refused although "IPs" is accepted.
  if (column.empty() || column == "id" || column == "ID") {
    // Each branch wraps the caller's vector in an adapter that carries one ordering. The caller
    // later prints that same vector, so the order set here is the order of the rows.
    cells::Sort(cells::SubnetById(subnets));
  } else if (column == "identifier") {
    cells::Sort(cells::SubnetByIdentifier(subnets));
  } else if (column == "type") {
    cells::Sort(cells::SubnetByType(subnets));
  } else if (column == "network_space") {
    cells::Sort(cells::SubnetByNetworkSpace(subnets));
  } else if (column == "datacenter") {
    cells::Sort(cells::SubnetByDatacenter(subnets));
  } else if (column == "vlan_id") {
    cells::Sort(cells::SubnetByVlanId(subnets));
  } else if (column == "IPs") {
    // This column and the next two order by how many addresses, hardware servers or virtual
    // servers a subnet has, the same figures that the table shows as counts.
    cells::Sort(cells::SubnetByIpCount(subnets));
  } else if (column == "hardware") {
    cells::Sort(cells::SubnetByHardwareCount(subnets));
  } else if (column == "vs") {
    cells::Sort(cells::SubnetByVSCount(subnets));
  } else {
    // An unknown name leaves the subnets untouched and lets the caller word the error.
    return false;
  }
  return true;
}

}  // namespace

Status List::Run(cmdline::Context& context) {
  // --v4 wins over --v6.
  int version = context.Bool("v4") ? 4 : context.Bool("v6") ? 6 : 0;
  // With neither version flag the version is 0, meaning no choice was made; with both it is 4. The
  // arguments go by position and four of them are strings, so swapping two would still compile and
  // filter by the wrong field.
  auto subnets = NetworkManager.ListSubnets(
      context.String("identifier"), context.String("datacenter"), version,
      context.String("subnet-type"), context.String("network-space"), context.Int64("order"));
  if (!subnets) {
    return Fail(FailureError("Failed to list subnets on your account.\n", {}, subnets.error()));
  }
  // The nine headings fix the column order; each row added below has to list its cells in this
  // same order.
  auto table = UI.Table({T("ID"), T("identifier"), T("type"), T("network_space"), T("datacenter"),
                         T("vlan_id"), T("IPs"), T("hardware"), T("virtual_servers")});
  std::string column = context.String("sortby");
  // The column is checked only after the fetch, so a failed request is reported ahead of a bad
  // --sortby. Since the table is not yet printed, a refused column yields just the usage error.
  if (!SortSubnets(column, *subnets)) {
    return Fail(UsageError("Incorrect Usage: --sortby {{.Column}} is not supported.",
                           {{"Column", column}}));
  }
  for (const auto& subnet : *subnets) {
    // An absent VLAN or data centre leaves its cells empty; an absent value inside one is "-".
    std::string space, vlan_id, datacenter;
    // The VLAN supplies two cells at once, so a subnet without one has both network_space and
    // vlan_id blank, and the row keeps its nine cells.
    if (subnet.NetworkVlan) {
      space = cells::FormatStringPointer(subnet.NetworkVlan->NetworkSpace);
      vlan_id = cells::FormatIntPointer(subnet.NetworkVlan->Id);
    }
    if (subnet.Datacenter) datacenter = cells::FormatStringPointer(subnet.Datacenter->Name);
    // The last three cells are the sizes of the record's lists, so a subnet with no servers shows
    // 0 there and not a blank.
    table->Add({cells::FormatIntPointer(subnet.Id),
                cells::FormatStringPointer(subnet.NetworkIdentifier),
                cells::FormatStringPointer(subnet.SubnetType), space, datacenter, vlan_id,
                std::to_string(subnet.IpAddresses.size()), std::to_string(subnet.Hardware.size()),
                std::to_string(subnet.VirtualGuests.size())});
  }
  // With no matching subnets the loop adds nothing and the table is printed with its headings
  // alone, as a success.
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::subnet
