/*
 * Shows the replication partners of a volume. The flow is that of the other listing commands:
 * check the id, fetch, then print a sentence for an empty result or a table with one row per
 * partner.
 */
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/commands/storage/storage_commands.h"
#include "infra_plugin/managers/storage_manager.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::storage {

using i18n::T;

Status RunReplicaPartners(const Space& space, UI& ui, StorageManager& storage,
                          cmdline::Context& context) {
  auto id = VolumeIdArgument(space, context);
  if (!id) return Fail(id.error());
  auto partners = storage.GetReplicationPartners(*id);
  if (!partners) {
    return Fail(FailureError("Failed to get replication partners for volume {{.VolumeID}}.\n",
                             {{"VolumeID", *id}}, partners.error()));
  }
  // Having no partners is a normal outcome, so the run says so and returns success before a table
  // is made.
  if (partners->empty()) {
    ui.Say(T("There are no replication partners for volume {{.VolumeID}}.\n", {{"VolumeID", *id}}));
    return {};
  }
  auto table = ui.Table({T("ID"), T("User name"), T("Account ID"), T("Capacity (GB)"),
                         T("Hardware ID"), T("Guest ID"), T("Host ID")});
  for (const auto& partner : *partners) {
    // Cells match the headers by position; several are numeric ids, so a swapped pair would be
    // hard to notice in the output.
    table->Add({cells::FormatIntPointer(partner.Id), cells::FormatStringPointer(partner.Username),
                cells::FormatIntPointer(partner.AccountId),
                cells::FormatIntPointer(partner.CapacityGb),
                cells::FormatIntPointer(partner.HardwareId),
                cells::FormatIntPointer(partner.GuestId), cells::FormatIntPointer(partner.HostId)});
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::storage
