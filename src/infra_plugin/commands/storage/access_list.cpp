/*
 * Prints one table of the hosts allowed to reach a volume. The volume id is checked first, then a
 * single storage call brings the volume record with its four groups of hosts. Each group is passed
 * host by host to AddHost, which adds a row or skips the host. Rows therefore come out grouped as
 * virtual guests, hardware, subnets and IP addresses, and nothing is printed until the last group
 * is in.
 */
#include "infra_api/datatypes/records/Hardware.h"
#include "infra_api/datatypes/records/Network_Storage_Allowed_Host.h"
#include "infra_api/datatypes/records/Network_Storage_Credential.h"
#include "infra_api/datatypes/records/Network_Subnet.h"
#include "infra_api/datatypes/records/Network_Subnet_IpAddress.h"
#include "infra_api/datatypes/records/Virtual_Guest.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/commands/storage/storage_commands.h"
#include "infra_plugin/managers/storage_manager.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::storage {
namespace {

using i18n::T;

// A row only for a host whose allowed host carries a credential.
template <class Host>
void AddHost(sdk::terminal::Table& table, const Host& host, std::string name, std::string_view type,
             std::string private_address) {
  // Both links are optional, so this test has to stay ahead of the dereferences below. A skipped
  // host leaves no message, so the table may hold fewer rows than the volume has hosts.
  if (!host.AllowedHost || !host.AllowedHost->Credential) return;
  const auto& credential = *host.AllowedHost->Credential;
  // The seven cells must stay in the order of the seven headers in RunAccessList.
  table.Add({cells::FormatIntPointer(host.Id), std::move(name), T(type), std::move(private_address),
             cells::FormatStringPointer(host.AllowedHost->Name),
             cells::FormatStringPointer(credential.Username),
             cells::FormatStringPointer(credential.Password)});
}

}  // namespace

// --sortby and --columns are declared but never read: the table is always the same.
Status RunAccessList(const Space& space, UI& ui, StorageManager& storage,
                     cmdline::Context& context) {
  auto id = VolumeIdArgument(space, context);
  if (!id) return Fail(id.error());
  auto volume = storage.GetVolumeAccessList(*id);
  if (!volume) {
    return Fail(FailureError("Failed to get access list for volume {{.VolumeID}}.\n",
                             {{"VolumeID", *id}}, volume.error()));
  }
  auto table = ui.Table({T("ID"), T("name"), T("type"), T("private_ip_address"), T("host_iqn"),
                         T("username"), T("password")});
  for (const auto& guest : volume->AllowedVirtualGuests) {
    AddHost(*table, guest, cells::FormatStringPointer(guest.FullyQualifiedDomainName), "VIRTUAL",
            cells::FormatStringPointer(guest.PrimaryBackendIpAddress));
  }
  for (const auto& hardware : volume->AllowedHardware) {
    AddHost(*table, hardware, cells::FormatStringPointer(hardware.FullyQualifiedDomainName),
            "HARDWARE", cells::FormatStringPointer(hardware.PrimaryBackendIpAddress));
  }
  for (const auto& subnet : volume->AllowedSubnets) {
    // The endpoint address fills the private address column for a subnet. The endpoint is itself
    // optional, so it is tested before its address is read, and "-" takes its place when it is
    // absent.
    AddHost(*table, subnet, cells::FormatStringPointer(subnet.NetworkIdentifier), "SUBNET",
            subnet.EndPointIpAddress
                ? cells::FormatStringPointer(subnet.EndPointIpAddress->IpAddress)
                : "-");
  }
  for (const auto& address : volume->AllowedIpAddresses) {
    // An IP address serves as its own name, so it appears in two columns.
    AddHost(*table, address, cells::FormatStringPointer(address.IpAddress), "IP",
            cells::FormatStringPointer(address.IpAddress));
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::storage
