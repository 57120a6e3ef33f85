/*
 * Fills the action map with the file storage commands, one entry for each command class. Each
 * entry is built by a shared helper from the same UI and manager set, and the choice of helper
 * decides whether the command also gets the network manager.
 */
#include "infra_plugin/commands/file/bindings.h"

#include "infra_plugin/commands/file/file.h"
#include "infra_plugin/commands/storage/bind.h"

namespace zt::infra_plugin::commands::file {

using storage::Bind;
using storage::BindWithNetwork;

// Assignment through operator[] replaces an entry already held under the same key, so a key used
// twice keeps only the last binding. Entries for other keys are left alone.
void BindFileCommands(BindingMap& map, sdk::terminal::UI& ui,
                      const std::shared_ptr<ManagerSet>& managers) {
  // In a key the namespace and the command are joined by a hyphen: "sk file access-authorize"
  // becomes "sk file-access-authorize". This command and access-revoke take BindWithNetwork
  // because their classes also hold the network manager; plain Bind serves the rest.
  map["sk file-access-authorize"] = BindWithNetwork<AccessAuthorizeCommand>(ui, managers);
  map["sk file-access-list"] = Bind<AccessListCommand>(ui, managers);
  map["sk file-access-revoke"] = BindWithNetwork<AccessRevokeCommand>(ui, managers);
  map["sk file-replica-failback"] = Bind<ReplicaFailbackCommand>(ui, managers);
  map["sk file-replica-failover"] = Bind<ReplicaFailoverCommand>(ui, managers);
  map["sk file-replica-locations"] = Bind<ReplicaLocationsCommand>(ui, managers);
  map["sk file-replica-order"] = Bind<ReplicaOrderCommand>(ui, managers);
  map["sk file-replica-partners"] = Bind<ReplicaPartnersCommand>(ui, managers);
  map["sk file-snapshot-cancel"] = Bind<SnapshotCancelCommand>(ui, managers);
  map["sk file-snapshot-create"] = Bind<SnapshotCreateCommand>(ui, managers);
  map["sk file-snapshot-delete"] = Bind<SnapshotDeleteCommand>(ui, managers);
  map["sk file-snapshot-disable"] = Bind<SnapshotDisableCommand>(ui, managers);
  map["sk file-snapshot-enable"] = Bind<SnapshotEnableCommand>(ui, managers);
  map["sk file-snapshot-list"] = Bind<SnapshotListCommand>(ui, managers);
  map["sk file-snapshot-order"] = Bind<SnapshotOrderCommand>(ui, managers);
  map["sk file-snapshot-restore"] = Bind<SnapshotRestoreCommand>(ui, managers);
  map["sk file-volume-cancel"] = Bind<VolumeCancelCommand>(ui, managers);
  map["sk file-volume-count"] = Bind<VolumeCountCommand>(ui, managers);
  map["sk file-volume-detail"] = Bind<VolumeDetailCommand>(ui, managers);
  map["sk file-volume-duplicate"] = Bind<VolumeDuplicateCommand>(ui, managers);
  map["sk file-volume-list"] = Bind<VolumeListCommand>(ui, managers);
  map["sk file-volume-options"] = Bind<VolumeOptionsCommand>(ui, managers);
  map["sk file-volume-order"] = Bind<VolumeOrderCommand>(ui, managers);
}

}  // namespace zt::infra_plugin::commands::file
