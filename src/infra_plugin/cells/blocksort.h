// Sort orders: block and file storage volumes and snapshots.
#pragma once

#include <vector>

#include "infra_api/datatypes/records/Network_Storage.h"
#include "infra_plugin/cells/sort_order.h"

namespace zt::infra_plugin::cells {

// Volumes and snapshots are the same record type, so both groups take Network_Storage.
ZT_SORT_ORDER(VolumeById, Network_Storage);
ZT_SORT_ORDER(VolumeByUsername, Network_Storage);
// The key is the name of the service resource's location.
ZT_SORT_ORDER(VolumeByDatacenter, Network_Storage);
ZT_SORT_ORDER(VolumeByStorageType, Network_Storage);
ZT_SORT_ORDER(VolumeByCapacity, Network_Storage);
ZT_SORT_ORDER(VolumeByBytesUsed, Network_Storage);
ZT_SORT_ORDER(VolumeByIPAddress, Network_Storage);
ZT_SORT_ORDER(VolumeByLunId, Network_Storage);
ZT_SORT_ORDER(VolumeByTxnCount, Network_Storage);
// Sorts by the user name on the volume's billing order.
ZT_SORT_ORDER(VolumeByCreatedBy, Network_Storage);
ZT_SORT_ORDER(VolumeByMountAddr, Network_Storage);
ZT_SORT_ORDER(SnapshotsById, Network_Storage);
// The key is the record's Username, as in VolumeByUsername.
ZT_SORT_ORDER(SnapshotsByName, Network_Storage);
// The creation timestamp is compared as text.
ZT_SORT_ORDER(SnapshotsByCreated, Network_Storage);
ZT_SORT_ORDER(SnapshotsBySize, Network_Storage);

}  // namespace zt::infra_plugin::cells
