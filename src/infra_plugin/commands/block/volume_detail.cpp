// "sk block volume-detail", run by the steps it shares with "sk file"
// (commands/storage/volume_detail.cpp).
#include "infra_plugin/commands/block/block_commands.h"
#include "infra_plugin/commands/storage/storage_command.h"

namespace zt::infra_plugin::commands::block {

extern constexpr kit::CommandDefinition kVolumeDetail = {
    .Name = "volume-detail",
    .Description = "Display details for a specified volume",
    .Usage =
        "${COMMAND_NAME} sk block volume-detail VOLUME_ID\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk block volume-detail 12345678\n"
        "   This command shows details of volume with ID 12345678.",
    .Run = &kit::Run<storage::StorageCommand<kBlockNamespace, storage::RunVolumeDetail>>,
};

}  // namespace zt::infra_plugin::commands::block
