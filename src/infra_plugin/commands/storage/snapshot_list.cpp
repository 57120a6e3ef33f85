/*
 * Lists the snapshots of a volume, sorted on request. The snapshots are fetched, put in order by
 * the chosen key, and printed as a table with fixed columns. A fetch error is therefore reported
 * ahead of a bad sort key.
 */
#include "infra_plugin/cells/blocksort.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/commands/storage/storage_commands.h"
#include "infra_plugin/managers/storage_manager.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::storage {

using i18n::T;

Status RunSnapshotList(const Space& space, UI& ui, StorageManager& storage,
                       cmdline::Context& context) {
  auto id = VolumeIdArgument(space, context);
  if (!id) return Fail(id.error());
  auto snapshots = storage.GetVolumeSnapshotList(*id);
  if (!snapshots) {
    return Fail(
        FailureError("Failed to get snapshot list on your account.\n", {}, snapshots.error()));
  }
  // The sort key is read only once the list is in.
  const std::string sort_key = context.String("sortby");
  // Keys are matched exactly, and only the id has two spellings: "ID" works, "Name" is refused.
  if (sort_key == "id" || sort_key == "ID") {
    cells::Sort(cells::SnapshotsById(*snapshots));
  } else if (sort_key == "name") {
    cells::Sort(cells::SnapshotsByName(*snapshots));
  } else if (sort_key == "created") {
    cells::Sort(cells::SnapshotsByCreated(*snapshots));
  } else if (sort_key == "size_bytes") {
    cells::Sort(cells::SnapshotsBySize(*snapshots));
  } else if (!sort_key.empty()) {
    // An empty key skips this branch and keeps the order in which storage returned the list. Other
    // unknown keys, "notes" among them, end the run before anything is printed.
    return Fail(UsageError("Incorrect Usage: --sortby {{.Column}} is not supported.",
                           {{"Column", sort_key}}));
  }
  auto table = ui.Table({T("ID"), T("name"), T("created"), T("size_bytes"), T("notes")});
  for (const auto& snapshot : *snapshots) {
    // The name column shows the snapshot's Username field.
    table->Add({cells::FormatIntPointer(snapshot.Id), cells::FormatStringPointer(snapshot.Username),
                cells::FormatStringPointer(snapshot.SnapshotCreationTimestamp),
                cells::FormatStringPointer(snapshot.SnapshotSizeBytes),
                cells::FormatStringPointer(snapshot.Notes)});
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::storage
