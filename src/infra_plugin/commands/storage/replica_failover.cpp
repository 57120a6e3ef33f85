/*
 * Starts a failover of a volume to one of its replicas. The two ids are taken by position, volume
 * first, and nothing is sent to storage until both have passed.
 */
#include "infra_plugin/commands/storage/storage_commands.h"
#include "infra_plugin/managers/storage_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::storage {

using i18n::T;

Status RunReplicaFailover(const Space& space, UI& ui, StorageManager& storage,
                          cmdline::Context& context) {
  // The count is settled first, so that positions 0 and 1 both exist when they are read below.
  if (auto count = RequireArguments(context, 2); !count) return Fail(count.error());
  auto volume_id =
      kit::IdArgument(context, 0, "Incorrect Usage: The volume ID has to be a positive integer.",
                      space.ids_at_least_one);
  if (!volume_id) return Fail(volume_id.error());
  auto replica_id =
      kit::IdArgument(context, 1, "Incorrect Usage: The replica ID has to be a positive integer.",
                      space.ids_at_least_one);
  if (!replica_id) return Fail(replica_id.error());
  const i18n::Fields fields = {{"VolumeID", *volume_id}, {"ReplicaID", *replica_id}};
  // The failure text names the volume alone, so it gets its own field list; the success text uses
  // both ids.
  if (auto done = storage.FailOverToReplicant(*volume_id, *replica_id); !done) {
    return Fail(
        FailureError("Failover operation could not be initiated for volume {{.VolumeID}}.\n",
                     {{"VolumeID", *volume_id}}, done.error()));
  }
  ui.Ok();
  ui.Say(
      T("Failover of volume {{.VolumeID}} to replica {{.ReplicaID}} is now in progress.", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::storage
