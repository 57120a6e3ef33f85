/*
 * Deletes one snapshot by its id, the sole argument, and tells an unknown snapshot apart from
 * other failures.
 */
#include "cmdline/app.h"
#include "infra_plugin/commands/storage/storage_commands.h"
#include "infra_plugin/managers/storage_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::storage {

using i18n::T;

Status RunSnapshotDelete(const Space& space, UI& ui, StorageManager& storage,
                         cmdline::Context& context) {
  if (auto count = RequireArguments(context, 1); !count) return Fail(count.error());
  auto id =
      kit::IdArgument(context, 0, "Incorrect Usage: The snapshot ID has to be a positive integer.",
                      space.ids_at_least_one);
  if (!id) return Fail(id.error());
  auto deleted = storage.DeleteSnapshot(*id);
  if (!deleted) {
    // A missing snapshot gets its own text, with the service's message appended, and an exit error
    // carrying code 0. This test must come before the general failure below, which would otherwise
    // take this case too.
    if (IsObjectNotFound(deleted.error())) {
      return Fail(
          cmdline::NewExitError(T("Unable to find snapshot with ID {{.ID}}.\n", {{"ID", *id}}) +
                                    deleted.error().message(),
                                0));
    }
    return Fail(
        FailureError("Failed to delete snapshot {{.ID}}.\n", {{"ID", *id}}, deleted.error()));
  }
  ui.Ok();
  ui.Say(T("Snapshot {{.SnapshotId}} was deleted.", {{"SnapshotId", *id}}));
  return {};
}

}  // namespace zt::infra_plugin::commands::storage
