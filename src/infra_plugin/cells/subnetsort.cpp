/*
 * Defines what each subnet order compares: a field of the subnet itself, a value reached through a
 * linked record, or the size of one of its lists. Follow takes the address of the subnet and the
 * member pointers to walk, here to its VLAN or its datacenter.
 */
#include "infra_plugin/cells/subnetsort.h"

#include "infra_api/datatypes/records/Hardware.h"
#include "infra_api/datatypes/records/Location.h"
#include "infra_api/datatypes/records/Network_Subnet_IpAddress.h"
#include "infra_api/datatypes/records/Network_Vlan.h"
#include "infra_api/datatypes/records/Virtual_Guest.h"

namespace zt::infra_plugin::cells {

using namespace infra_api::datatypes;
using sort_keys::Field;
using sort_keys::Follow;

// The three counts below are wrapped in std::optional but hold a value in every case, so a subnet
// with an empty list has the key 0, not a missing one.
ZT_SORT_BY(SubnetById, Network_Subnet, kNumber, kFirst, Field(r.Id))
ZT_SORT_BY(SubnetByIdentifier, Network_Subnet, kText, kFirst, Field(r.NetworkIdentifier))
ZT_SORT_BY(SubnetByType, Network_Subnet, kText, kFirst, Field(r.SubnetType))
ZT_SORT_BY(SubnetByNetworkSpace, Network_Subnet, kText, kFirst,
           Follow(&r, &Network_Subnet::NetworkVlan, &Network_Vlan::NetworkSpace))
ZT_SORT_BY(SubnetByDatacenter, Network_Subnet, kText, kFirst,
           Follow(&r, &Network_Subnet::Datacenter, &Location::Name))
ZT_SORT_BY(SubnetByVlanId, Network_Subnet, kNumber, kFirst,
           Follow(&r, &Network_Subnet::NetworkVlan, &Network_Vlan::Id))
ZT_SORT_BY(SubnetByIpCount, Network_Subnet, kNumber, kFirst,
           std::optional<std::size_t>(r.IpAddresses.size()))
ZT_SORT_BY(SubnetByHardwareCount, Network_Subnet, kNumber, kFirst,
           std::optional<std::size_t>(r.Hardware.size()))
ZT_SORT_BY(SubnetByVSCount, Network_Subnet, kNumber, kFirst,
           std::optional<std::size_t>(r.VirtualGuests.size()))

}  // namespace zt::infra_plugin::cells
