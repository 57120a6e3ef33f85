/*
 * Defines the orders of server lists, in two groups that treat an absent key differently. Fields
 * of the server itself use kFirst: servers without the value lead the list, and Sort reads the
 * keys once up front. Values reached through relations use kById, where a pair with a missing key
 * falls back to the servers' Ids and each comparison follows the path again. The record headers
 * included here are needed because the paths name members of those types.
 */
#include "infra_plugin/cells/hardwaresort.h"

#include "infra_api/datatypes/records/Billing_Item.h"
#include "infra_api/datatypes/records/Billing_Item_Hardware.h"
#include "infra_api/datatypes/records/Billing_Order.h"
#include "infra_api/datatypes/records/Billing_Order_Item.h"
#include "infra_api/datatypes/records/Hardware_Status.h"
#include "infra_api/datatypes/records/Location.h"
#include "infra_api/datatypes/records/Software_Component.h"
#include "infra_api/datatypes/records/Software_Component_OperatingSystem.h"
#include "infra_api/datatypes/records/Software_Description.h"
#include "infra_api/datatypes/records/Software_License.h"
#include "infra_api/datatypes/records/User_Customer.h"

namespace zt::infra_plugin::cells {

using namespace infra_api::datatypes;
using sort_keys::Field;
using sort_keys::Follow;

// Follow gives null as soon as a relation on the path is absent, so a server without a datacenter
// simply has no location key. By location, server 3 without a datacenter comes before server 5 in
// "dal10" because 3 is less than 5; with Ids swapped it would come after.
ZT_SORT_BY(HardwareById, Hardware_Server, kNumber, kFirst, Field(r.Id))
ZT_SORT_BY(HardwareByGuid, Hardware_Server, kText, kFirst, Field(r.GlobalIdentifier))
ZT_SORT_BY(HardwareByHostname, Hardware_Server, kText, kFirst, Field(r.Hostname))
ZT_SORT_BY(HardwareByDomain, Hardware_Server, kText, kFirst, Field(r.Domain))
ZT_SORT_BY(HardwareByCPU, Hardware_Server, kNumber, kFirst, Field(r.ProcessorPhysicalCoreAmount))
ZT_SORT_BY(HardwareByMemory, Hardware_Server, kNumber, kFirst, Field(r.MemoryCapacity))
ZT_SORT_BY(HardwareByPublicIP, Hardware_Server, kText, kFirst, Field(r.PrimaryIpAddress))
ZT_SORT_BY(HardwareByPrivateIP, Hardware_Server, kText, kFirst, Field(r.PrimaryBackendIpAddress))
ZT_SORT_BY(HardwareByRemoteIP, Hardware_Server, kText, kFirst, Field(r.NetworkManagementIpAddress))
ZT_SORT_BY(HardwareByStatus, Hardware_Server, kText, kById,
           Follow(&r, &Hardware_Server::HardwareStatus, &Hardware_Status::Status))
ZT_SORT_BY(HardwareByLocation, Hardware_Server, kText, kById,
           Follow(&r, &Hardware_Server::Datacenter, &Location::Name))
ZT_SORT_BY(HardwareByCreated, Hardware_Server, kTime, kFirst, Field(r.ProvisionDate))
ZT_SORT_BY(HardwareByCreatedBy, Hardware_Server, kText, kById,
           Follow(&r, &Hardware_Server::BillingItem, &Billing_Item::OrderItem,
                  &Billing_Order_Item::Order, &Billing_Order::UserRecord, &User_Customer::Username))
ZT_SORT_BY(HardwareByOS, Hardware_Server, kText, kById,
           Follow(&r, &Hardware_Server::OperatingSystem, &Software_Component::SoftwareLicense,
                  &Software_License::SoftwareDescription, &Software_Description::Name))

}  // namespace zt::infra_plugin::cells
