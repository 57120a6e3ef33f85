/*
 * Starts a failback from a volume's replica, given just the volume id, and reports that it is in
 * progress, not that it has finished.
 */
#include "infra_plugin/commands/storage/storage_commands.h"
#include "infra_plugin/managers/storage_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::storage {

using i18n::T;

Status RunReplicaFailback(const Space& space, UI& ui, StorageManager& storage,
                          cmdline::Context& context) {
  auto id = VolumeIdArgument(space, context);
  if (!id) return Fail(id.error());
  // Built once because the failure text and the success text name the same field.
  const i18n::Fields fields = {{"VolumeID", *id}};
  if (auto done = storage.FailBackFromReplicant(*id); !done) {
    return Fail(
        FailureError("Failback operation could not be initiated for volume {{.VolumeID}}.\n",
                     fields, done.error()));
  }
  ui.Ok();
  ui.Say(T("Failback of volume {{.VolumeID}} is now in progress.", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::storage
