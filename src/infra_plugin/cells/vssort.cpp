/*
 * Defines the keys of the virtual server orders from the guest's own fields, save the datacenter
 * order, which follows the guest's Datacenter to the Location name.
 */
#include "infra_plugin/cells/vssort.h"

#include "infra_api/datatypes/records/Location.h"

namespace zt::infra_plugin::cells {

using namespace infra_api::datatypes;
using sort_keys::Field;
using sort_keys::Follow;

// Both address orders are declared kText like the names, while Id, CPU and memory are kNumber.
ZT_SORT_BY(VirtualGuestById, Virtual_Guest, kNumber, kFirst, Field(r.Id))
ZT_SORT_BY(VirtualGuestByHostname, Virtual_Guest, kText, kFirst, Field(r.Hostname))
ZT_SORT_BY(VirtualGuestByDomain, Virtual_Guest, kText, kFirst, Field(r.Domain))
ZT_SORT_BY(VirtualGuestByDatacenter, Virtual_Guest, kText, kFirst,
           Follow(&r, &Virtual_Guest::Datacenter, &Location::Name))
ZT_SORT_BY(VirtualGuestByCPU, Virtual_Guest, kNumber, kFirst, Field(r.MaxCpu))
ZT_SORT_BY(VirtualGuestByMemory, Virtual_Guest, kNumber, kFirst, Field(r.MaxMemory))
ZT_SORT_BY(VirtualGuestByPrimaryIp, Virtual_Guest, kText, kFirst, Field(r.PrimaryIpAddress))
ZT_SORT_BY(VirtualGuestByBackendIp, Virtual_Guest, kText, kFirst, Field(r.PrimaryBackendIpAddress))

}  // namespace zt::infra_plugin::cells
