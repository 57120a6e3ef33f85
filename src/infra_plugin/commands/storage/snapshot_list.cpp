#include "infra_plugin/commands/storage/storage_commands.h"
#include "infra_plugin/kit/blocksort.h"
#include "infra_plugin/kit/formatters.h"
#include "infra_plugin/managers/storage_manager.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::storage {

using i18n::T;
namespace u = infra_plugin::kit;

Status RunSnapshotList(const Space& space, UI& ui, StorageManager& storage,
                       cmdline::Context& context) {
  auto id = VolumeIdArgument(space, context);
  if (!id) return Fail(id.error());
  auto snapshots = storage.GetVolumeSnapshotList(*id);
  if (!snapshots) {
    return Fail(FailureError("Failed to get snapshot list on your account.\n", {}, snapshots.error()));
  }
  // The sort key is read only once the list is in.
  const std::string sort_key = context.String("sortby");
  if (sort_key == "id" || sort_key == "ID") {
    u::Sort(u::SnapshotsById(*snapshots));
  } else if (sort_key == "name") {
    u::Sort(u::SnapshotsByName(*snapshots));
  } else if (sort_key == "created") {
    u::Sort(u::SnapshotsByCreated(*snapshots));
  } else if (sort_key == "size_bytes") {
    u::Sort(u::SnapshotsBySize(*snapshots));
  } else if (!sort_key.empty()) {
    return Fail(UsageError("Incorrect Usage: --sortby {{.Column}} is not supported.",
                           {{"Column", sort_key}}));
  }
  auto table = ui.Table({T("ID"), T("name"), T("created"), T("size_bytes"), T("notes")});
  for (const auto& snapshot : *snapshots) {
    table->Add({u::FormatIntPointer(snapshot.Id), u::FormatStringPointer(snapshot.Username),
                u::FormatStringPointer(snapshot.SnapshotCreationTimestamp),
                u::FormatStringPointer(snapshot.SnapshotSizeBytes),
                u::FormatStringPointer(snapshot.Notes)});
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::storage
