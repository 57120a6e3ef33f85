// "sk globalip list": lists the account's global IP addresses and where each one is routed.
#include "infra_api/datatypes/records/Hardware.h"
#include "infra_api/datatypes/records/Network_Subnet_IpAddress.h"
#include "infra_api/datatypes/records/Virtual_Guest.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/commands/globalip/globalip_commands.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/kit/network_command.h"
#include "infra_plugin/managers/network_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::globalip {
namespace {

class List final : public kit::NetworkCommand {
 public:
  using NetworkCommand::NetworkCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

// The two version flags exclude each other, which Run enforces; --order can be combined with
// either.
constexpr kit::FlagDefinition kListFlags[] = {
    {kBool, "v4", "Display only IPv4"},
    {kBool, "v6", "Display only IPv6"},
    {kInt, "order", "Filter by the ID of order that purchased this IP address"},
};

}  // namespace

extern constexpr kit::CommandDefinition kList = {
    .Name = "list",
    .Description = "List all global IPs on your account",
    .Usage =
        "${COMMAND_NAME} sk globalip list [OPTIONS]\n\nEXAMPLE:\n"
        "    ${COMMAND_NAME} sk globalip list --v4\n"
        "\tThis command lists IPv4 global IP addresses on the current account.",
    .Flags = kListFlags,
    .Run = &kit::Run<List>,
};

using namespace kit;
using i18n::T;

namespace {

// The routed-to address, then its server's name in parentheses: a virtual one before
// hardware.
std::string TargetText(const infra_api::datatypes::Network_Subnet_IpAddress& destination) {
  std::string text = cells::FormatStringPointer(destination.IpAddress);
  // Tested first, so a destination that carries both records shows the virtual server's name.
  if (destination.VirtualGuest) {
    return text + "(" +
           cells::FormatStringPointer(destination.VirtualGuest->FullyQualifiedDomainName) + ")";
  }
  if (destination.Hardware) {
    return text + "(" + cells::FormatStringPointer(destination.Hardware->FullyQualifiedDomainName) +
           ")";
  }
  return text;
}

}  // namespace

// Refuses contradictory flags before the request, then turns each returned address into one table
// row.
Status List::Run(cmdline::Context& context) {
  if (context.Bool("v4") && context.Bool("v6")) {
    return Fail(UsageError("Incorrect Usage: [--v4] is not allowed with [--v6]."));
  }
  // 0 stands for neither flag, that is, no choice of version. Both flags at once were refused
  // above, so the order of the tests does not matter here.
  int version = context.Bool("v6") ? 6 : context.Bool("v4") ? 4 : 0;
  auto addresses = NetworkManager.ListGlobalIPs(version, context.Int64("order"));
  if (!addresses) {
    return Fail(
        FailureError("Failed to list global IPs on your account.\n", {}, addresses.error()));
  }
  // Filled row by row and printed once after the loop; an account without addresses adds no rows
  // and is no error.
  auto table = UI.Table({T("ID"), T("ip"), T("assigned"), T("target")});
  for (const auto& address : *addresses) {
    // Stays empty when the record carries no address, so the row still appears with its ID and
    // route.
    std::string ip;
    if (address.IpAddress) ip = cells::FormatStringPointer(address.IpAddress->IpAddress);
    // This one optional decides both last columns, which keeps them in agreement: "Yes" comes with
    // a target text, "No" with "None". TargetText may be called only when it is present.
    const auto& destination = address.DestinationIpAddress;
    table->Add({cells::FormatIntPointer(address.Id), ip, destination ? T("Yes") : T("No"),
                destination ? TargetText(*destination) : T("None")});
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::globalip
