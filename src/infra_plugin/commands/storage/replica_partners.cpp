#include "infra_plugin/commands/storage/storage_commands.h"
#include "infra_plugin/kit/formatters.h"
#include "infra_plugin/managers/storage_manager.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::storage {

using i18n::T;
namespace u = infra_plugin::kit;

Status RunReplicaPartners(const Space& space, UI& ui, StorageManager& storage,
                          cmdline::Context& context) {
  auto id = VolumeIdArgument(space, context);
  if (!id) return Fail(id.error());
  auto partners = storage.GetReplicationPartners(*id);
  if (!partners) {
    return Fail(FailureError("Failed to get replication partners for volume {{.VolumeID}}.\n",
                             {{"VolumeID", *id}}, partners.error()));
  }
  if (partners->empty()) {
    ui.Say(T("There are no replication partners for volume {{.VolumeID}}.\n", {{"VolumeID", *id}}));
    return {};
  }
  auto table = ui.Table({T("ID"), T("User name"), T("Account ID"), T("Capacity (GB)"),
                         T("Hardware ID"), T("Guest ID"), T("Host ID")});
  for (const auto& partner : *partners) {
    table->Add({u::FormatIntPointer(partner.Id), u::FormatStringPointer(partner.Username),
                u::FormatIntPointer(partner.AccountId), u::FormatIntPointer(partner.CapacityGb),
                u::FormatIntPointer(partner.HardwareId), u::FormatIntPointer(partner.GuestId),
                u::FormatIntPointer(partner.HostId)});
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::storage
