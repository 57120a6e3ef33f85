// "sk block volume-set-lun-id": a command of the block namespace alone.
#include "infra_api/datatypes/records/Network_Storage_Property.h"
#include "infra_plugin/commands/block/block_commands.h"
#include "infra_plugin/commands/storage/storage_command.h"
#include "infra_plugin/managers/storage_manager.h"
#include "sdk/terminal/ui.h"
#include "toolkit/number.h"

namespace zt::infra_plugin::commands::block {
namespace {

// The LUN id of one volume, confirmed by the property the API gives back.
class VolumeSetLunId final : public storage::StorageCommandBase {
 public:
  using StorageCommandBase::StorageCommandBase;
  Status Run(cmdline::Context& context);
};

}  // namespace

extern constexpr kit::CommandDefinition kVolumeSetLunId = {
    .Name = "volume-set-lun-id",
    .Description = "Set the LUN ID on an existing block storage volume.",
    .Usage =
        "${COMMAND_NAME} sk block volume-set-lun-id VOLUME_ID LUN_ID\n\n"
        "\tThe LUN ID only takes effect during the Host Authorization process. It is\n"
        "\trecommended (but not necessary) to de-authorize all hosts before using\n"
        "\tthis method.\n"
        "\tVOLUME_ID - the volume ID on which to set the LUN ID.\n"
        "\tLUN_ID - recommended range is an integer between 0 and 255. Advanced users\n"
        "\tcan use an integer between 0 and 4095.",
    .Run = &kit::Run<VolumeSetLunId>,
};

using i18n::T;

// The ids are only parsed here: 0 and negative ones go to the API, which judges them.
Status VolumeSetLunId::Run(cmdline::Context& context) {
  if (auto count = storage::RequireArguments(context, 2); !count) return Fail(count.error());
  auto volume_id = toolkit::ParseInt64(context.Arg(0));
  if (!volume_id) {
    return Fail(
        storage::UsageError("Incorrect Usage: The volume ID has to be a positive integer."));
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
    UI.Failed(
        T("Failed to confirm the new LUN ID on volume {{.VolumeId}}.", {{"VolumeId", *volume_id}}));
    return {};
  }
  UI.Ok();
  UI.Say(T("Block volume {{.VolumeId}} is reporting LUN ID {{.LunID}}.",
           {{"VolumeId", *volume_id}, {"LunID", *lun_id}}));
  return {};
}

}  // namespace zt::infra_plugin::commands::block
