/*
 * Restores a volume from one of its snapshots. The arguments are the volume id, then the snapshot
 * id, and both must pass before the single storage call is made.
 */
#include "infra_plugin/commands/storage/storage_commands.h"
#include "infra_plugin/managers/storage_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::storage {

using i18n::T;

Status RunSnapshotRestore(const Space& space, UI& ui, StorageManager& storage,
                          cmdline::Context& context) {
  if (auto count = RequireArguments(context, 2); !count) return Fail(count.error());
  // Safe to read by position because the count was checked above.
  auto volume_id =
      kit::IdArgument(context, 0, "Incorrect Usage: The volume ID has to be a positive integer.",
                      space.ids_at_least_one);
  if (!volume_id) return Fail(volume_id.error());
  auto snapshot_id =
      kit::IdArgument(context, 1, "Incorrect Usage: The snapshot ID has to be a positive integer.",
                      space.ids_at_least_one);
  if (!snapshot_id) return Fail(snapshot_id.error());
  if (auto restored = storage.RestoreFromSnapshot(*volume_id, *snapshot_id); !restored) {
    return Fail(
        FailureError("Failed to restore volume {{.VolumeID}} from snapshot {{.SnapshotId}}.\n",
                     {{"VolumeID", *volume_id}, {"SnapshotId", *snapshot_id}}, restored.error()));
  }
  ui.Ok();
  // The volume's key is "VolumeId" here but "VolumeID" in the failure text. Each has to match the
  // placeholder in its own text, so the two field lists cannot simply be merged.
  ui.Say(T(space.snapshot_restored, {{"VolumeId", *volume_id}, {"SnapshotId", *snapshot_id}}));
  return {};
}

}  // namespace zt::infra_plugin::commands::storage
