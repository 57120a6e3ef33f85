// "sk subnet lookup": finds an IP address and shows its subnet and the device it belongs to.
#include "infra_api/datatypes/records/Hardware.h"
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

// Looks up one address and prints it in a two-column table. The subnet and the device are smaller
// tables rendered to text and placed in a single cell each.
class Lookup final : public kit::NetworkCommand {
 public:
  using NetworkCommand::NetworkCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

// Sets no Flags, so the command defines none of its own; the address is its one argument.
extern constexpr kit::CommandDefinition kLookup = {
    .Name = "lookup",
    .Description = "Find an IP address and display its subnet and device information",
    .Usage =
        "${COMMAND_NAME} sk subnet lookup IP_ADDRESS\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk subnet lookup 192.0.2.10\n"
        "   This command finds the IP address record with IP address 192.0.2.10 and displays "
        "its subnet and device information.",
    .Run = &kit::Run<Lookup>,
};

using namespace kit;
using i18n::T;

namespace {

// A template because virtual guests and hardware are separate record types; any type with an Id
// and a FullyQualifiedDomainName fits. kind_id is the untranslated text and is translated here, so
// callers pass it raw.
template <class Device>
std::string DeviceText(const Device& device, std::string_view kind_id) {
  return TableText({"ID", "FQDN", "type"},
                   {{cells::FormatIntPointer(device.Id),
                     cells::FormatStringPointer(device.FullyQualifiedDomainName), T(kind_id)}});
}

}  // namespace

Status Lookup::Run(cmdline::Context& context) {
  if (auto count = RequireArguments(context, 1); !count) return count;
  // The address is passed on as typed, with no check of its format here; a malformed one is left
  // to the lookup.
  std::string address_text = context.Arg(0);
  // Built once because both the failure and the not-found message name the address.
  i18n::Fields fields{{"IPAddress", address_text}};
  auto address = NetworkManager.IPLookup(address_text);
  if (!address) {
    return Fail(
        FailureError("Failed to lookup IP address: {{.IPAddress}}.\n", fields, address.error()));
  }
  // A lookup that works but returns a record without an ID means the address is unknown. That is
  // an answer and not an error, so the command says so and ends with success.
  if (!address->Id) {
    UI.Say(T("IP address {{.IPAddress}} is not found.", fields));
    return {};
  }
  auto table = UI.Table({T("Name"), T("Value")});
  table->Add({T("ID"), cells::FormatIntPointer(address->Id)});
  table->Add({T("ipAddress"), cells::FormatStringPointer(address->IpAddress)});
  // Stays in place when the address has no subnet, so the row is present either way.
  std::string subnet = T("none");
  if (const auto& found = address->Subnet) {
    subnet = TableText({"name", "value"},
                       {{T("ID"), cells::FormatIntPointer(found->Id)},
                        {T("identifier"), cells::FormatStringPointer(found->NetworkIdentifier) +
                                              "/" + cells::FormatIntPointer(found->Cidr)},
                        {T("netmask"), cells::FormatStringPointer(found->Netmask)},
                        {T("gateway"), cells::FormatStringPointer(found->Gateway)},
                        {T("type"), cells::FormatStringPointer(found->SubnetType)}});
  }
  table->Add({T("subnet"), subnet});
  // A virtual guest wins over hardware.
  std::string device = T("none");
  if (address->VirtualGuest) {
    // The dereference relies on the check just above it. When both records are present, only the
    // guest is shown.
    device = DeviceText(*address->VirtualGuest, "virtual guest");
  } else if (address->Hardware) {
    device = DeviceText(*address->Hardware, "hardware");
  }
  table->Add({T("device"), device});
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::subnet
