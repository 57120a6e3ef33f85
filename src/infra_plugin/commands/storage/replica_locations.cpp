/*
 * Lists the data centers a volume can be replicated to. The volume id is checked, the locations
 * are fetched, and the result is either a table with a row per location or a plain sentence when
 * there are none.
 */
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/commands/storage/storage_commands.h"
#include "infra_plugin/managers/storage_manager.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::storage {

using i18n::T;

Status RunReplicaLocations(const Space& space, UI& ui, StorageManager& storage,
                           cmdline::Context& context) {
  auto id = VolumeIdArgument(space, context);
  if (!id) return Fail(id.error());
  auto locations = storage.GetReplicationLocations(*id);
  if (!locations) {
    return Fail(FailureError("Failed to get datacenters for volume {{.VolumeID}}.\n",
                             {{"VolumeID", *id}}, locations.error()));
  }
  // An empty list is a valid answer, not a failure: the run ends with success and without a bare
  // table header.
  if (locations->empty()) {
    ui.Say(T("No data centers compatible for replication."));
    return {};
  }
  auto table = ui.Table({T("ID"), T("Short Name"), T("Long Name")});
  for (const auto& location : *locations) {
    table->Add({cells::FormatIntPointer(location.Id), cells::FormatStringPointer(location.Name),
                cells::FormatStringPointer(location.LongName)});
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::storage
