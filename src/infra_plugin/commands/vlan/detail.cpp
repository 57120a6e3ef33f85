// "sk vlan detail": shows one VLAN with its subnets, firewalls and servers.
#include "infra_api/datatypes/records/Hardware.h"
#include "infra_api/datatypes/records/Hardware_Router.h"
#include "infra_api/datatypes/records/Network_Firewall_Module_Context_Interface.h"
#include "infra_api/datatypes/records/Virtual_Guest.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/kit/network_command.h"
#include "infra_plugin/commands/kit/tables.h"
#include "infra_plugin/managers/network_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::vlan {
namespace {

// Fetches one VLAN by its ID and prints it as a two-column table of names and values. kDetail ties
// the usage text and flags to Detail::Run through kit::Run. Run checks the argument, makes a
// single manager call and turns the returned record into rows, with the subnets and each group of
// servers flattened to text in one cell. The table reaches the terminal in one Print at the end.
class Detail final : public kit::NetworkCommand {
 public:
  using NetworkCommand::NetworkCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

constexpr kit::FlagDefinition kDetailFlags[] = {
    {kBool, "no-vs", "Hide virtual server listing"},
    {kBool, "no-hardware", "Hide hardware listing"},
};

}  // namespace

// The extern gives this constant external linkage, which a constexpr at namespace scope otherwise
// lacks, so a command list in another file can refer to it. The class stays local to this file and
// is reached through the Run pointer.
extern constexpr kit::CommandDefinition kDetail = {
    .Name = "detail",
    .Description = "Get details about a VLAN",
    .Usage =
        "${COMMAND_NAME} sk vlan detail IDENTIFIER [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk vlan detail 12345678 --no-vs --no-hardware\n"
        "   This command shows details of VLAN with ID 12345678, and not list virtual server and "
        "hardware server.",
    .Flags = kDetailFlags,
    .Run = &kit::Run<Detail>,
};

using namespace kit;
using i18n::T;

Status Detail::Run(cmdline::Context& context) {
  if (auto count = RequireArguments(context, 1); !count) return count;
  auto id = IdArgument(context, 0, "Incorrect Usage: The VLAN ID has to be a positive integer.");
  if (!id) return Fail(id.error());
  auto vlan = NetworkManager.GetVlan(*id, "");
  if (!vlan) {
    return Fail(
        FailureError("Failed to get VLAN: {{.VLANID}}.\n", {{"VLANID", *id}}, vlan.error()));
  }
  auto table = UI.Table({T("Name"), T("Value")});
  table->Add({T("id"), cells::FormatIntPointer(vlan->Id)});
  table->Add({T("number"), cells::FormatIntPointer(vlan->VlanNumber)});
  // A VLAN can come without a router. Both rows are then left out, since the data centre's name is
  // read from the router too.
  if (vlan->PrimaryRouter) {
    table->Add({T("datacenter"), cells::FormatStringPointer(vlan->PrimaryRouter->DatacenterName)});
    table->Add({T("primary_router"),
                cells::FormatStringPointer(vlan->PrimaryRouter->FullyQualifiedDomainName)});
  }
  table->Add({T("firewall"), vlan->FirewallInterfaces.empty() ? T("No") : T("Yes")});
  std::string subnets = T("none");
  if (!vlan->Subnets.empty()) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& subnet : vlan->Subnets) {
      rows.push_back(
          {cells::FormatIntPointer(subnet.Id), cells::FormatStringPointer(subnet.NetworkIdentifier),
           cells::FormatStringPointer(subnet.Netmask), cells::FormatStringPointer(subnet.Gateway),
           cells::FormatStringPointer(subnet.SubnetType),
           cells::FormatSKFloatPointerToInt(subnet.UsableIpAddressCount)});
    }
    // Headings and cells pair up by position, so a new column needs its value at the same place in
    // the rows built above.
    subnets = TableText({"ID", "identifier", "netmask", "gateway", "type", "usable_ips"}, rows);
  }
  table->Add({T("subnets"), subnets});
  // Both flags are negative: when absent they read as false and the row appears. They change only
  // what is shown, as GetVlan has already run without them.
  if (!context.Bool("no-vs")) table->Add({T("virtual servers"), ServersText(vlan->VirtualGuests)});
  if (!context.Bool("no-hardware")) table->Add({T("hardware"), ServersText(vlan->Hardware)});
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::vlan
