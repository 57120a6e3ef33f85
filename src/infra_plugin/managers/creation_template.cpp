/*
 * Fills a virtual server record in place and checks that it is complete. A JSON template can
 * supply the first values, the given parameters are written over them, and the check of required
 * values belongs last, since a value may come from either source. The steps share the one guest
 * record, and a step that fails returns its error without undoing what was already written. Order
 * also matters among the parameters, because some decide how later ones are handled or replace a
 * component that later ones extend.
 */
#include "infra_plugin/managers/creation_template.h"

#include "infra_api/datatypes/record_codec.h"
#include "infra_api/datatypes/records/Location.h"
#include "infra_api/datatypes/records/Network_SecurityGroup.h"
#include "infra_api/datatypes/records/Network_Vlan.h"
#include "infra_api/datatypes/records/Security_Ssh_Key.h"
#include "infra_api/datatypes/records/Virtual_DedicatedHost.h"
#include "infra_api/datatypes/records/Virtual_Disk_Image.h"
#include "infra_api/datatypes/records/Virtual_Guest_Attribute.h"
#include "infra_api/datatypes/records/Virtual_Guest_Block_Device.h"
#include "infra_api/datatypes/records/Virtual_Guest_Block_Device_Template_Group.h"
#include "infra_api/datatypes/records/Virtual_Guest_Network_Component.h"
#include "infra_api/datatypes/records/Virtual_Guest_SupplementalCreateObjectOptions.h"
#include "infra_api/datatypes/records/Virtual_Network_SecurityGroup_NetworkComponentBinding.h"
#include "infra_plugin/i18n/i18n.h"
#include "platform/files.h"
#include "toolkit/json_record.h"

namespace zt::infra_plugin::managers {
namespace {

namespace datatypes = infra_api::datatypes;
using datatypes::Ref;
using datatypes::Virtual_Guest;
using datatypes::Virtual_Guest_Network_Component;
using i18n::T;

// Holds nothing but the VLAN id, so assigning the result drops the speed or bindings an earlier
// component had.
Ref<Virtual_Guest_Network_Component> ComponentOnVlan(std::int64_t vlan_id) {
  Virtual_Guest_Network_Component component;
  component.NetworkVlan.emplace().Id = vlan_id;
  return component;
}

// The bindings replace those of an existing component, whose other fields stay.
void BindSecurityGroups(Ref<Virtual_Guest_Network_Component>& component,
                        const std::vector<int>& group_ids) {
  // emplace() also creates the component when there is none, so groups can be bound without a VLAN
  // being given. An empty list leaves the component without bindings.
  auto& bindings = component.emplace().SecurityGroupBindings;
  bindings.clear();
  for (int id : group_ids) bindings.emplace_back().SecurityGroup.emplace().Id = id;
}

// Local disks allow two, SAN disks five; the devices skip "1", which the system takes.
Status SetDisks(Virtual_Guest& guest, const std::vector<int>& sizes) {
  // A guest without the flag counts as local, so the limit of two applies unless the flag is
  // false. Both limits are tested before the old devices are cleared, so a refused list leaves
  // them as they were.
  bool local = !guest.LocalDiskFlag || *guest.LocalDiskFlag;
  if (local && sizes.size() > 2) {
    return Fail(T("Incorrect Usage: Local disk number cannot excceed two."));
  }
  if (!local && sizes.size() > 5) {
    return Fail(T("Incorrect Usage: San disk number cannot excceed five."));
  }
  guest.BlockDevices.clear();
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    auto& device = guest.BlockDevices.emplace_back();
    // Sizes 25, 100 and 200 on SAN become devices "0", "2" and "3": the first index stays and each
    // later one moves up by one.
    device.Device = std::to_string(i == 0 ? 0 : i + 1);
    device.DiskImage.emplace().Capacity = sizes[i];
  }
  return {};
}

}  // namespace

// A read error returns before the guest is touched; after that the decoder's status is the result.
Status getParamsFromTemplate(Virtual_Guest& guest, std::string_view path) {
  auto content = platform::ReadWholeFile(path);
  if (!content) return Fail(content.error());
  return toolkit::DecodeJson(*content, &guest);
}

// An absent parameter leaves the guest's value alone, which is how template values survive.
Status ApplyCreationParameters(Virtual_Guest& guest, const CreationParameters& p) {
  if (p.Hostname) guest.Hostname = *p.Hostname;
  if (p.Domain) guest.Domain = *p.Domain;
  if (p.Flavor) {
    // emplace() alone would keep the other fields of existing options, as BindSecurityGroups
    // relies on; reset() makes the flavor the only option. CPU, memory and the dedicated flag
    // given beside a flavor are not applied.
    guest.SupplementalCreateObjectOptions.reset();
    guest.SupplementalCreateObjectOptions.emplace().FlavorKeyName = *p.Flavor;
  } else {
    if (p.Cpu) guest.StartCpus = *p.Cpu;
    if (p.Memory) guest.MaxMemory = *p.Memory;
    if (p.Dedicated) guest.DedicatedAccountHostOnlyFlag = *p.Dedicated;
  }
  if (p.Datacenter) {
    // A fresh record replaces the whole location, so no other field of a template's datacenter
    // stays beside the new name.
    datatypes::Location datacenter;
    datacenter.Name = *p.Datacenter;
    guest.Datacenter = std::move(datacenter);
  }
  if (p.Os) guest.OperatingSystemReferenceCode = *p.Os;
  if (p.Image) {
    datatypes::Virtual_Guest_Block_Device_Template_Group image;
    image.GlobalIdentifier = *p.Image;
    guest.BlockDeviceTemplateGroup = std::move(image);
  }
  if (p.Billing) guest.HourlyBillingFlag = *p.Billing;
  if (p.Private) guest.PrivateNetworkOnlyFlag = *p.Private;
  // Stored inverted, and before the disks, because SetDisks takes its limit from this flag: three
  // disks pass with San true and fail with San false.
  if (p.San) guest.LocalDiskFlag = !*p.San;
  if (p.PostInstall) guest.PostInstallScriptUri = *p.PostInstall;
  if (p.SshKeys) {
    guest.SshKeys.clear();
    for (int id : *p.SshKeys) guest.SshKeys.emplace_back().Id = id;
  }
  if (p.Disks) {
    if (auto set = SetDisks(guest, *p.Disks); !set) return set;
  }
  if (p.Network) {
    guest.NetworkComponents.clear();
    guest.NetworkComponents.emplace_back().MaxSpeed = *p.Network;
  }
  // The VLANs go before the security groups: each assignment replaces the whole component and
  // would wipe bindings made earlier.
  if (p.VlanPublic) guest.PrimaryNetworkComponent = ComponentOnVlan(*p.VlanPublic);
  if (p.VlanPrivate) guest.PrimaryBackendNetworkComponent = ComponentOnVlan(*p.VlanPrivate);
  if (p.HostId) {
    datatypes::Virtual_DedicatedHost host;
    host.Id = *p.HostId;
    guest.DedicatedHost = std::move(host);
  }
  if (p.PublicSecurityGroups) {
    BindSecurityGroups(guest.PrimaryNetworkComponent, *p.PublicSecurityGroups);
  }
  if (p.PrivateSecurityGroups) {
    BindSecurityGroups(guest.PrimaryBackendNetworkComponent, *p.PrivateSecurityGroups);
  }
  if (p.UserData) {
    guest.UserData.clear();
    guest.UserData.emplace_back().Value = *p.UserData;
  }
  // This is the field PostInstall writes too, so PostURL wins when both are given.
  if (p.PostURL) guest.PostInstallScriptUri = *p.PostURL;
  return {};
}

Status CheckRequiredCreationValues(const Virtual_Guest& guest) {
  // A flavor stands in for both CPU count and memory, so a guest with a flavor and neither number
  // passes those two checks. The options are tested before the name inside them is read.
  bool flavor =
      guest.SupplementalCreateObjectOptions && guest.SupplementalCreateObjectOptions->FlavorKeyName;
  if (!guest.Hostname) return Fail(T("Incorrect Usage: [-H|--hostname] is required."));
  if (!guest.Domain) return Fail(T("Incorrect Usage: [-D|--domain] is required."));
  if (!guest.StartCpus && !flavor) {
    return Fail(T("Incorrect Usage: either [-c|--cpu] or [--flavor] is required."));
  }
  if (!guest.MaxMemory && !flavor) {
    return Fail(T("Incorrect Usage: either [-m|--memory] or [--flavor] is required."));
  }
  if (!guest.Datacenter || !guest.Datacenter->Name) {
    return Fail(T("Incorrect Usage: [--datacenter] is required."));
  }
  if (!guest.OperatingSystemReferenceCode && !guest.BlockDeviceTemplateGroup) {
    return Fail(T("Incorrect Usage: either [-o|--os] or [--image] is required."));
  }
  return {};
}

}  // namespace zt::infra_plugin::managers
