// "sk subnet detail": shows one subnet with its servers.
#include "infra_api/datatypes/records/Hardware.h"
#include "infra_api/datatypes/records/Location.h"
#include "infra_api/datatypes/records/Network_Subnet_IpAddress.h"
#include "infra_api/datatypes/records/Virtual_Guest.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/kit/network_command.h"
#include "infra_plugin/commands/kit/tables.h"
#include "infra_plugin/managers/network_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::subnet {
namespace {

// Fetches one subnet and prints it as a two-column table of names and values. Optional parts of
// the record decide which rows appear, and the two flags can only take rows away.
class Detail final : public kit::NetworkCommand {
 public:
  using NetworkCommand::NetworkCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

// Both flags are negative, so the server listings appear by default and a run without flags shows
// the whole table.
constexpr kit::FlagDefinition kDetailFlags[] = {
    {kBool, "no-vs", "Hide virtual server listing"},
    {kBool, "no-hardware", "Hide hardware listing"},
};

}  // namespace

extern constexpr kit::CommandDefinition kDetail = {
    .Name = "detail",
    .Description = "Get details of a subnet",
    .Usage =
        "${COMMAND_NAME} sk subnet detail IDENTIFIER [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk subnet detail 12345678\n"
        "   This command shows detailed information about subnet with ID 12345678, including "
        "virtual servers and hardware servers information.",
    .Flags = kDetailFlags,
    .Run = &kit::Run<Detail>,
};

using namespace kit;
using i18n::T;

Status Detail::Run(cmdline::Context& context) {
  if (auto count = RequireArguments(context, 1); !count) return count;
  auto id = IdArgument(context, 0, "Incorrect Usage: The subnet ID has to be a positive integer.");
  if (!id) return Fail(id.error());
  // The subnet is fetched before the table is created, so a failed request reports only its error
  // and prints no partial table.
  auto subnet = NetworkManager.GetSubnet(*id, "");
  if (!subnet) {
    return Fail(FailureError("Failed to get subnet: {{.ID}}.\n", {{"ID", *id}}, subnet.error()));
  }
  auto table = UI.Table({T("Name"), T("Value")});
  table->Add({T("ID"), cells::FormatIntPointer(subnet->Id)});
  table->Add({T("identifier"), cells::FormatStringPointer(subnet->NetworkIdentifier) + "/" +
                                   cells::FormatIntPointer(subnet->Cidr)});
  // Subnet type, network space and datacenter lose their whole row when the record lacks them. The
  // check also guards the dereference. Gateway and broadcast keep their rows, and the formatter
  // deals with an absent value.
  if (subnet->SubnetType) table->Add({T("subnet type"), *subnet->SubnetType});
  if (subnet->NetworkVlan) {
    table->Add({T("network space"), cells::FormatStringPointer(subnet->NetworkVlan->NetworkSpace)});
  }
  table->Add({T("gateway"), cells::FormatStringPointer(subnet->Gateway)});
  table->Add({T("broadcast"), cells::FormatStringPointer(subnet->BroadcastAddress)});
  if (subnet->Datacenter) {
    table->Add({T("datacenter"), cells::FormatStringPointer(subnet->Datacenter->Name)});
  }
  // The number of address records that came with the subnet; it is not worked out from the prefix
  // length.
  table->Add({T("usable ips"), std::to_string(subnet->IpAddresses.size())});
  // The server texts are built only when their row is wanted. An empty server list still gets its
  // row, as only the flag is tested.
  if (!context.Bool("no-vs")) table->Add({T("virtual guests"), ServersText(subnet->VirtualGuests)});
  if (!context.Bool("no-hardware")) table->Add({T("hardware"), ServersText(subnet->Hardware)});
  // Add only collects rows, so the table has to be printed after the last of them.
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::subnet
