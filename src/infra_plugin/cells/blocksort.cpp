/*
 * Defines how storage volumes and snapshots are ordered, one ZT_SORT_BY per column, each giving
 * the record type, the kind of key and the expression that takes the key from the record `r`. Keys
 * held by the record itself use Field, and keys in linked records use Follow with the chain of
 * members to walk.
 */
#include "infra_plugin/cells/blocksort.h"

#include "infra_api/datatypes/records/Billing_Item.h"
#include "infra_api/datatypes/records/Billing_Order.h"
#include "infra_api/datatypes/records/Billing_Order_Item.h"
#include "infra_api/datatypes/records/Location.h"
#include "infra_api/datatypes/records/Network_Service_Resource.h"
#include "infra_api/datatypes/records/Network_Storage_Type.h"
#include "infra_api/datatypes/records/User_Customer.h"

namespace zt::infra_plugin::cells {

using namespace infra_api::datatypes;
using sort_keys::Field;
using sort_keys::Follow;

// Names must match the declarations in blocksort.h. Byte counts and LUN ids use kNumberInText
// because as plain text "10" would sort before "9". The creator is reached through the billing
// item, its order item, the order and that order's user record.
ZT_SORT_BY(VolumeById, Network_Storage, kNumber, kFirst, Field(r.Id))
ZT_SORT_BY(VolumeByUsername, Network_Storage, kText, kFirst, Field(r.Username))
ZT_SORT_BY(VolumeByDatacenter, Network_Storage, kText, kFirst,
           Follow(&r, &Network_Storage::ServiceResource, &Network_Service_Resource::Datacenter,
                  &Location::Name))
ZT_SORT_BY(VolumeByStorageType, Network_Storage, kText, kFirst,
           Follow(&r, &Network_Storage::StorageType, &Network_Storage_Type::KeyName))
ZT_SORT_BY(VolumeByCapacity, Network_Storage, kNumber, kFirst, Field(r.CapacityGb))
ZT_SORT_BY(VolumeByBytesUsed, Network_Storage, kNumberInText, kFirst, Field(r.BytesUsed))
ZT_SORT_BY(VolumeByIPAddress, Network_Storage, kText, kFirst,
           Field(r.ServiceResourceBackendIpAddress))
ZT_SORT_BY(VolumeByLunId, Network_Storage, kNumberInText, kFirst, Field(r.LunId))
ZT_SORT_BY(VolumeByTxnCount, Network_Storage, kNumber, kFirst, Field(r.ActiveTransactionCount))
ZT_SORT_BY(VolumeByCreatedBy, Network_Storage, kText, kFirst,
           Follow(&r, &Network_Storage::BillingItem, &Billing_Item::OrderItem,
                  &Billing_Order_Item::Order, &Billing_Order::UserRecord, &User_Customer::Username))
ZT_SORT_BY(VolumeByMountAddr, Network_Storage, kText, kFirst, Field(r.FileNetworkMountAddress))
ZT_SORT_BY(SnapshotsById, Network_Storage, kNumber, kFirst, Field(r.Id))
ZT_SORT_BY(SnapshotsByName, Network_Storage, kText, kFirst, Field(r.Username))
ZT_SORT_BY(SnapshotsByCreated, Network_Storage, kText, kFirst, Field(r.SnapshotCreationTimestamp))
ZT_SORT_BY(SnapshotsBySize, Network_Storage, kNumberInText, kFirst, Field(r.SnapshotSizeBytes))

}  // namespace zt::infra_plugin::cells
