/*
 * Takes a snapshot of a volume, with the note from the flag, and prints the id of the new
 * snapshot.
 */
#include "infra_plugin/commands/storage/storage_commands.h"
#include "infra_plugin/managers/storage_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::storage {

using i18n::T;

Status RunSnapshotCreate(const Space& space, UI& ui, StorageManager& storage,
                         cmdline::Context& context) {
  auto id = VolumeIdArgument(space, context);
  if (!id) return Fail(id.error());
  auto snapshot = storage.CreateSnapshot(*id, context.String("note"));
  if (!snapshot) {
    return Fail(FailureError(
        "Error occurred while creating snapshot for volume {{.VolumeID}}.Ensure volume is not "
        "failed over or in another state which prevents taking snapshots.\n",
        {{"VolumeID", *id}}, snapshot.error()));
  }
  ui.Ok();
  // The returned record may lack an id. The field starts as "-" and is replaced when an id is
  // present, so the placeholder has a value either way.
  i18n::Fields fields = {{"SnapshotId", "-"}};
  if (snapshot->Id) fields["SnapshotId"] = *snapshot->Id;
  ui.Say(T("New snapshot {{.SnapshotId}} was created.", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::storage
