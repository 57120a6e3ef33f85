/*
 * Fills the caller's map with one entry for each "sk block" command, keyed by the namespace and
 * the command name joined with a dash. The entries come from two helpers: Bind suits the command
 * classes built from a UI and a storage manager, BindWithNetwork the two that take a network
 * manager as well. The classes are those declared in block.h.
 */
#include "infra_plugin/commands/block/bindings.h"

#include "infra_plugin/commands/block/block.h"
#include "infra_plugin/commands/storage/bind.h"

namespace zt::infra_plugin::commands::block {

using storage::Bind;
using storage::BindWithNetwork;

// Assigning through operator[] replaces an entry already stored under the same key, so binding
// twice leaves one entry for each command.
void BindBlockCommands(BindingMap& map, sdk::terminal::UI& ui,
                       const std::shared_ptr<ManagerSet>& managers) {
  // The helper has to fit the constructor: this class and AccessRevokeCommand take three
  // references, the others two.
  map["sk block-access-authorize"] = BindWithNetwork<AccessAuthorizeCommand>(ui, managers);
  map["sk block-access-list"] = Bind<AccessListCommand>(ui, managers);
  map["sk block-access-password"] = Bind<AccessPasswordCommand>(ui, managers);
  map["sk block-access-revoke"] = BindWithNetwork<AccessRevokeCommand>(ui, managers);
  map["sk block-replica-failback"] = Bind<ReplicaFailbackCommand>(ui, managers);
  map["sk block-replica-failover"] = Bind<ReplicaFailoverCommand>(ui, managers);
  map["sk block-replica-locations"] = Bind<ReplicaLocationsCommand>(ui, managers);
  map["sk block-replica-order"] = Bind<ReplicaOrderCommand>(ui, managers);
  map["sk block-replica-partners"] = Bind<ReplicaPartnersCommand>(ui, managers);
  map["sk block-snapshot-cancel"] = Bind<SnapshotCancelCommand>(ui, managers);
  map["sk block-snapshot-create"] = Bind<SnapshotCreateCommand>(ui, managers);
  map["sk block-snapshot-delete"] = Bind<SnapshotDeleteCommand>(ui, managers);
  map["sk block-snapshot-disable"] = Bind<SnapshotDisableCommand>(ui, managers);
  map["sk block-snapshot-enable"] = Bind<SnapshotEnableCommand>(ui, managers);
  map["sk block-snapshot-list"] = Bind<SnapshotListCommand>(ui, managers);
  map["sk block-snapshot-order"] = Bind<SnapshotOrderCommand>(ui, managers);
  map["sk block-snapshot-restore"] = Bind<SnapshotRestoreCommand>(ui, managers);
  map["sk block-volume-cancel"] = Bind<VolumeCancelCommand>(ui, managers);
  map["sk block-volume-count"] = Bind<VolumeCountCommand>(ui, managers);
  map["sk block-volume-detail"] = Bind<VolumeDetailCommand>(ui, managers);
  map["sk block-volume-duplicate"] = Bind<VolumeDuplicateCommand>(ui, managers);
  map["sk block-volume-list"] = Bind<VolumeListCommand>(ui, managers);
  map["sk block-volume-options"] = Bind<VolumeOptionsCommand>(ui, managers);
  map["sk block-volume-order"] = Bind<VolumeOrderCommand>(ui, managers);
  // The one class whose name does not follow its key: volume-set-lun-id is run by
  // VolumeLunCommand.
  map["sk block-volume-set-lun-id"] = Bind<VolumeLunCommand>(ui, managers);
}

}  // namespace zt::infra_plugin::commands::block
