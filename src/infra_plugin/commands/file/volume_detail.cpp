// "sk file volume-detail", run by the steps it shares with "sk block"
// (commands/storage/volume_detail.cpp).
#include "infra_plugin/commands/file/file_commands.h"
#include "infra_plugin/commands/storage/storage_command.h"

namespace zt::infra_plugin::commands::file {

extern constexpr kit::CommandDefinition kVolumeDetail = {
    .Name = "volume-detail",
    .Description = "Display details for a specified volume",
    .Usage =
        "${COMMAND_NAME} sk file volume-detail VOLUME_ID\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk file volume-detail 12345678\n"
        "   This command shows details of volume with ID 12345678.",
    .Run = &kit::Run<storage::StorageCommand<kFileNamespace, storage::RunVolumeDetail>>,
};

}  // namespace zt::infra_plugin::commands::file
