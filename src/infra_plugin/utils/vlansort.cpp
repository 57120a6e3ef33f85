/*
 * Supplies the orderings for lists of VLANs. Each constructor passes its vector and a less-than
 * lambda to SortOrder, and the lambda has LessBy compare one key from each VLAN. Most keys are
 * direct fields; the datacenter is reached through the primary router, and the firewall key is the
 * size of a list. The absent mode is kFirst throughout.
 */
#include "infra_plugin/utils/vlansort.h"

namespace zt::infra_plugin::utils {

using namespace infra_api::datatypes;
using sort_keys::Absent;
using sort_keys::Field;
using sort_keys::Follow;
using sort_keys::Kind;
using sort_keys::LessBy;

VlanById::VlanById(std::vector<Network_Vlan>& records)
    : SortOrder(records, [](const Network_Vlan& a, const Network_Vlan& b) {
        return LessBy<Kind::kNumber, Absent::kFirst>(
            a, b, [](const Network_Vlan& r) { return Field(r.Id); });
      }) {}

// VlanNumber is a separate field from Id, so the two orders can differ for the same list.
VlanByNumber::VlanByNumber(std::vector<Network_Vlan>& records)
    : SortOrder(records, [](const Network_Vlan& a, const Network_Vlan& b) {
        return LessBy<Kind::kNumber, Absent::kFirst>(
            a, b, [](const Network_Vlan& r) { return Field(r.VlanNumber); });
      }) {}

VlanByName::VlanByName(std::vector<Network_Vlan>& records)
    : SortOrder(records, [](const Network_Vlan& a, const Network_Vlan& b) {
        return LessBy<Kind::kText, Absent::kFirst>(
            a, b, [](const Network_Vlan& r) { return Field(r.Name); });
      }) {}

// The key is the number of firewall interfaces, not a firewall's name or a yes/no flag. A VLAN
// with none gets the key 0, which is a present value, so the absent mode does not apply to it.
VlanByFirewall::VlanByFirewall(std::vector<Network_Vlan>& records)
    : SortOrder(records, [](const Network_Vlan& a, const Network_Vlan& b) {
        return LessBy<Kind::kNumber, Absent::kFirst>(
            a, b, [](const Network_Vlan& r) { return std::optional<std::size_t>(r.FirewallInterfaces.size()); });
      }) {}

// The VLAN is placed by its primary router: the path goes to that router, to its Datacenter and
// then to the Location's Name.
VlanByDatacenter::VlanByDatacenter(std::vector<Network_Vlan>& records)
    : SortOrder(records, [](const Network_Vlan& a, const Network_Vlan& b) {
        return LessBy<Kind::kText, Absent::kFirst>(
            a, b, [](const Network_Vlan& r) { return Follow(&r, &Network_Vlan::PrimaryRouter, &Hardware_Router::Datacenter, &Location::Name); });
      }) {}

// Reads the count stored in the record, not the size of a list, so it does not need the hardware
// entries themselves to be loaded.
VlanByHardwareCount::VlanByHardwareCount(std::vector<Network_Vlan>& records)
    : SortOrder(records, [](const Network_Vlan& a, const Network_Vlan& b) {
        return LessBy<Kind::kNumber, Absent::kFirst>(
            a, b, [](const Network_Vlan& r) { return Field(r.HardwareCount); });
      }) {}

VlanByVirtualServerCount::VlanByVirtualServerCount(std::vector<Network_Vlan>& records)
    : SortOrder(records, [](const Network_Vlan& a, const Network_Vlan& b) {
        return LessBy<Kind::kNumber, Absent::kFirst>(
            a, b, [](const Network_Vlan& r) { return Field(r.VirtualGuestCount); });
      }) {}

// The figure comes from TotalPrimaryIpAddressCount, which is what this order means by public
// addresses.
VlanByPublicIPCount::VlanByPublicIPCount(std::vector<Network_Vlan>& records)
    : SortOrder(records, [](const Network_Vlan& a, const Network_Vlan& b) {
        return LessBy<Kind::kNumber, Absent::kFirst>(
            a, b, [](const Network_Vlan& r) { return Field(r.TotalPrimaryIpAddressCount); });
      }) {}

}  // namespace zt::infra_plugin::utils
