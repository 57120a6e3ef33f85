/*
 * Defines the keys of the VLAN orders, most of them plain fields of the record. The datacenter
 * order walks from the primary router to the name of its location.
 */
#include "infra_plugin/cells/vlansort.h"

#include "infra_api/datatypes/records/Hardware_Router.h"
#include "infra_api/datatypes/records/Location.h"
#include "infra_api/datatypes/records/Network_Firewall_Module_Context_Interface.h"

namespace zt::infra_plugin::cells {

using namespace infra_api::datatypes;
using sort_keys::Field;
using sort_keys::Follow;

// VlanByFirewall takes the size of a list, so a VLAN without firewall interfaces has the key 0;
// the other count orders read a number stored in the record.
ZT_SORT_BY(VlanById, Network_Vlan, kNumber, kFirst, Field(r.Id))
ZT_SORT_BY(VlanByNumber, Network_Vlan, kNumber, kFirst, Field(r.VlanNumber))
ZT_SORT_BY(VlanByName, Network_Vlan, kText, kFirst, Field(r.Name))
ZT_SORT_BY(VlanByFirewall, Network_Vlan, kNumber, kFirst,
           std::optional<std::size_t>(r.FirewallInterfaces.size()))
ZT_SORT_BY(VlanByDatacenter, Network_Vlan, kText, kFirst,
           Follow(&r, &Network_Vlan::PrimaryRouter, &Hardware_Router::Datacenter, &Location::Name))
ZT_SORT_BY(VlanByHardwareCount, Network_Vlan, kNumber, kFirst, Field(r.HardwareCount))
ZT_SORT_BY(VlanByVirtualServerCount, Network_Vlan, kNumber, kFirst, Field(r.VirtualGuestCount))
ZT_SORT_BY(VlanByPublicIPCount, Network_Vlan, kNumber, kFirst, Field(r.TotalPrimaryIpAddressCount))

}  // namespace zt::infra_plugin::cells
