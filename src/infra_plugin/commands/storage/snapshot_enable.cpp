/*
 * Turns on scheduled snapshots for a volume. The flags are checked in a fixed order, and the first
 * one that fails ends the run before storage is called. The weekday is given as a number and
 * turned into a name for the call.
 */
#include "infra_plugin/commands/storage/storage_commands.h"
#include "infra_plugin/managers/storage_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::storage {
namespace {

using i18n::T;

// Indexed by the day-of-week flag, so the order matters: 0 is SUNDAY, 3 is WEDNESDAY, 6 is
// SATURDAY.
constexpr std::string_view kDayNames[] = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                                          "THURSDAY", "FRIDAY", "SATURDAY"};

}  // namespace

Status RunSnapshotEnable(const Space& space, UI& ui, StorageManager& storage,
                         cmdline::Context& context) {
  auto id = VolumeIdArgument(space, context);
  if (!id) return Fail(id.error());
  if (!context.IsSet("schedule-type")) {
    return Fail(UsageError(
        "Incorrect Usage: [-s|--schedule-type] is required, options are: HOURLY, DAILY, WEEKLY."));
  }
  const std::string type = context.String("schedule-type");
  if (!IsScheduleType(type)) {
    return Fail(
        UsageError("Incorrect Usage: [-s|--schedule-type] must be HOURLY, DAILY, or WEEKLY."));
  }
  // Only the presence of the count is required here; its value is read later, in the storage call.
  if (!context.IsSet("retention-count")) {
    return Fail(UsageError("Incorrect Usage: [-c|--retention-count] is required."));
  }
  const std::int64_t minute = context.Int64("minute");
  if (minute < 0 || minute > 59) {
    return Fail(UsageError("Incorrect Usage: [-m|--minute] value must be between 0 and 59."));
  }
  const std::int64_t hour = context.Int64("hour");
  if (hour < 0 || hour > 23) {
    return Fail(UsageError("Incorrect Usage: [-r|--hour] value must be between 0 and 23."));
  }
  const std::int64_t day = context.Int64("day-of-week");
  // This range also guards the index into kDayNames, which has seven entries; a 7 would read past
  // its end.
  if (day < 0 || day > 6) {
    return Fail(UsageError("Incorrect Usage: [-d|--day-of-week] value must be between 0 and 6."));
  }
  const i18n::Fields fields = {{"ScheduleType", type}, {"VolumeID", *id}};
  // Minute, hour and day are passed on for each schedule type, HOURLY included.
  auto enabled = storage.EnableSnapshot(*id, type, context.Int64("retention-count"), minute, hour,
                                        kDayNames[day]);
  if (!enabled) {
    return Fail(
        FailureError("Failed to enable {{.ScheduleType}} snapshot for volume {{.VolumeID}}.\n",
                     fields, enabled.error()));
  }
  ui.Ok();
  ui.Say(T("{{.ScheduleType}} snapshots have been enabled for volume {{.VolumeID}}.", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::storage
