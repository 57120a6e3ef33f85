// The "sk file" commands. Each record holds the UI and the storage manager for one run (and
// the network manager, for the two commands that look addresses up) and runs the code it
// shares with "sk block" under the file namespace's table.
#pragma once

#include "infra_plugin/commands/storage/storage_namespace.h"
#include "infra_plugin/commands/storage/storage_records.h"

namespace zt::infra_plugin::commands::file {

// The file namespace's rules and texts.
extern const storage::StorageNamespace kFileNamespace;

ZT_STORAGE_ACCESS_COMMAND(AccessAuthorizeCommand)
ZT_STORAGE_COMMAND(AccessListCommand)
ZT_STORAGE_ACCESS_COMMAND(AccessRevokeCommand)
ZT_STORAGE_COMMAND(ReplicaFailbackCommand)
ZT_STORAGE_COMMAND(ReplicaFailoverCommand)
ZT_STORAGE_COMMAND(ReplicaLocationsCommand)
ZT_STORAGE_COMMAND(ReplicaOrderCommand)
ZT_STORAGE_COMMAND(ReplicaPartnersCommand)
ZT_STORAGE_COMMAND(SnapshotCancelCommand)
ZT_STORAGE_COMMAND(SnapshotCreateCommand)
ZT_STORAGE_COMMAND(SnapshotDeleteCommand)
ZT_STORAGE_COMMAND(SnapshotDisableCommand)
ZT_STORAGE_COMMAND(SnapshotEnableCommand)
ZT_STORAGE_COMMAND(SnapshotListCommand)
ZT_STORAGE_COMMAND(SnapshotOrderCommand)
ZT_STORAGE_COMMAND(SnapshotRestoreCommand)
ZT_STORAGE_COMMAND(VolumeCancelCommand)
ZT_STORAGE_COMMAND(VolumeCountCommand)
ZT_STORAGE_COMMAND(VolumeDetailCommand)
ZT_STORAGE_COMMAND(VolumeDuplicateCommand)
ZT_STORAGE_COMMAND(VolumeListCommand)
ZT_STORAGE_COMMAND(VolumeOptionsCommand)
ZT_STORAGE_COMMAND(VolumeOrderCommand)

}  // namespace zt::infra_plugin::commands::file
