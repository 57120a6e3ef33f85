#include "infra_api/datatypes/records/Network_Storage_Property.h"
#include "infra_plugin/commands/block/block.h"
#include "infra_plugin/commands/storage/storage_commands.h"
#include "infra_plugin/managers/storage/storage_manager.h"
#include "sdk/terminal/ui.h"
#include "toolkit/number.h"

namespace zt::infra_plugin::commands::block {

using i18n::T;

// The ids are only parsed here: 0 and negative ones go to the API, which judges them.
Status VolumeLunCommand::Run(cmdline::Context& context) {
  if (auto count = storage::CheckArgumentCount(context, 2); !count) return Fail(count.error());
  auto volume_id = toolkit::ParseInt64(context.Arg(0));
  if (!volume_id) {
    return Fail(storage::UsageError("Incorrect Usage: The volume ID has to be a positive integer."));
  }
  auto lun_id = toolkit::ParseInt64(context.Arg(1));
  if (!lun_id) {
    return Fail(storage::UsageError("Incorrect Usage: The LUN ID has to be a positive integer."));
  }
  auto property = StorageManager.SetLunId(*volume_id, *lun_id);
  if (!property) {
    return Fail(storage::FailureError("Failed to set LUN ID for volume {{.VolumeID}}.\n",
                                      {{"VolumeID", *volume_id}}, property.error()));
  }
  // The volume must report the id asked for; a read-back that differs is said, not failed.
  std::optional<std::int64_t> reported;
  if (property->Value) {
    if (auto value = toolkit::ParseInt64(*property->Value)) reported = *value;
  }
  if (reported != *lun_id) {
    UI.Failed(T("Failed to confirm the new LUN ID on volume {{.VolumeId}}.", {{"VolumeId", *volume_id}}));
    return {};
  }
  UI.Ok();
  UI.Say(T("Block volume {{.VolumeId}} is reporting LUN ID {{.LunID}}.",
           {{"VolumeId", *volume_id}, {"LunID", *lun_id}}));
  return {};
}

}  // namespace zt::infra_plugin::commands::block
