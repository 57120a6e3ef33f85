/*
 * Turns off one kind of scheduled snapshot for a volume, and holds the schedule type check that
 * snapshot enabling and replica ordering use too.
 */
#include "infra_plugin/commands/storage/storage_commands.h"
#include "infra_plugin/managers/storage_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::storage {

using i18n::T;

// The match is case-sensitive: "DAILY" passes, "daily" and an empty string do not. A type added
// here is accepted by all three commands that call this.
bool IsScheduleType(std::string_view type) {
  return type == "HOURLY" || type == "DAILY" || type == "WEEKLY";
}

Status RunSnapshotDisable(const Space& space, UI& ui, StorageManager& storage,
                          cmdline::Context& context) {
  auto id = VolumeIdArgument(space, context);
  if (!id) return Fail(id.error());
  // An absent flag is caught apart from a bad value so that each gets its own message.
  if (!context.IsSet("schedule-type")) {
    return Fail(UsageError(
        "Incorrect Usage: [--schedule-type] is required, options are: HOURLY, DAILY, WEEKLY."));
  }
  const std::string type = context.String("schedule-type");
  if (!IsScheduleType(type)) {
    return Fail(UsageError("Incorrect Usage: [--schedule-type] must be HOURLY, DAILY, or WEEKLY."));
  }
  const i18n::Fields fields = {{"ScheduleType", type}, {"VolumeID", *id}};
  if (auto disabled = storage.DisableSnapshots(*id, type); !disabled) {
    return Fail(
        FailureError("Failed to disable {{.ScheduleType}} snapshot for volume {{.VolumeID}}.\n",
                     fields, disabled.error()));
  }
  ui.Ok();
  ui.Say(T("{{.ScheduleType}} snapshots have been disabled for volume {{.VolumeID}}.", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::storage
