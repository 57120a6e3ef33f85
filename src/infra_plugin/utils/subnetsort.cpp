/*
 * Supplies the orderings for lists of subnets. Each constructor passes its vector and a less-than
 * lambda to SortOrder, and LessBy compares the keys that the extractor picks out. Keys come from
 * three sources: a field on the subnet, a field on a linked VLAN or datacenter, or the size of a
 * list the subnet holds. All of them use the kFirst mode for an absent key.
 */
#include "infra_plugin/utils/subnetsort.h"

namespace zt::infra_plugin::utils {

using namespace infra_api::datatypes;
using sort_keys::Absent;
using sort_keys::Field;
using sort_keys::Follow;
using sort_keys::Kind;
using sort_keys::LessBy;

SubnetById::SubnetById(std::vector<Network_Subnet>& records)
    : SortOrder(records, [](const Network_Subnet& a, const Network_Subnet& b) {
        return LessBy<Kind::kNumber, Absent::kFirst>(
            a, b, [](const Network_Subnet& r) { return Field(r.Id); });
      }) {}

// NetworkIdentifier is compared as text, so it is independent of the numeric Id above.
SubnetByIdentifier::SubnetByIdentifier(std::vector<Network_Subnet>& records)
    : SortOrder(records, [](const Network_Subnet& a, const Network_Subnet& b) {
        return LessBy<Kind::kText, Absent::kFirst>(
            a, b, [](const Network_Subnet& r) { return Field(r.NetworkIdentifier); });
      }) {}

SubnetByType::SubnetByType(std::vector<Network_Subnet>& records)
    : SortOrder(records, [](const Network_Subnet& a, const Network_Subnet& b) {
        return LessBy<Kind::kText, Absent::kFirst>(
            a, b, [](const Network_Subnet& r) { return Field(r.SubnetType); });
      }) {}

// The network space is a property of the linked VLAN, so the path steps through NetworkVlan before
// reading it.
SubnetByNetworkSpace::SubnetByNetworkSpace(std::vector<Network_Subnet>& records)
    : SortOrder(records, [](const Network_Subnet& a, const Network_Subnet& b) {
        return LessBy<Kind::kText, Absent::kFirst>(
            a, b, [](const Network_Subnet& r) { return Follow(&r, &Network_Subnet::NetworkVlan, &Network_Vlan::NetworkSpace); });
      }) {}

SubnetByDatacenter::SubnetByDatacenter(std::vector<Network_Subnet>& records)
    : SortOrder(records, [](const Network_Subnet& a, const Network_Subnet& b) {
        return LessBy<Kind::kText, Absent::kFirst>(
            a, b, [](const Network_Subnet& r) { return Follow(&r, &Network_Subnet::Datacenter, &Location::Name); });
      }) {}

// Uses the VLAN's Id, not its VlanNumber. Subnets on one VLAN share this key.
SubnetByVlanId::SubnetByVlanId(std::vector<Network_Subnet>& records)
    : SortOrder(records, [](const Network_Subnet& a, const Network_Subnet& b) {
        return LessBy<Kind::kNumber, Absent::kFirst>(
            a, b, [](const Network_Subnet& r) { return Follow(&r, &Network_Subnet::NetworkVlan, &Network_Vlan::Id); });
      }) {}

SubnetByIpCount::SubnetByIpCount(std::vector<Network_Subnet>& records)
    : SortOrder(records, [](const Network_Subnet& a, const Network_Subnet& b) {
        // A size is computed on the spot and has no stored field to refer to, so the key is
        // returned by value in an optional. It is always set: an empty list gives 0, not an absent
        // key.
        return LessBy<Kind::kNumber, Absent::kFirst>(
            a, b, [](const Network_Subnet& r) { return std::optional<std::size_t>(r.IpAddresses.size()); });
      }) {}

// Counts the entries in the record's Hardware list, so the result depends on how many of them were
// loaded into the record.
SubnetByHardwareCount::SubnetByHardwareCount(std::vector<Network_Subnet>& records)
    : SortOrder(records, [](const Network_Subnet& a, const Network_Subnet& b) {
        return LessBy<Kind::kNumber, Absent::kFirst>(
            a, b, [](const Network_Subnet& r) { return std::optional<std::size_t>(r.Hardware.size()); });
      }) {}

// Works like the two counts above but on VirtualGuests: lists of 0, 2 and 11 entries give the keys
// 0, 2 and 11, compared as numbers.
SubnetByVSCount::SubnetByVSCount(std::vector<Network_Subnet>& records)
    : SortOrder(records, [](const Network_Subnet& a, const Network_Subnet& b) {
        return LessBy<Kind::kNumber, Absent::kFirst>(
            a, b, [](const Network_Subnet& r) { return std::optional<std::size_t>(r.VirtualGuests.size()); });
      }) {}

}  // namespace zt::infra_plugin::utils
