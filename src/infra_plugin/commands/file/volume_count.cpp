// "sk file volume-count", run by the steps it shares with "sk block"
// (commands/storage/volume_count.cpp).
#include "infra_plugin/commands/file/file_commands.h"
#include "infra_plugin/commands/storage/storage_command.h"
#include "infra_plugin/commands/storage/storage_flags.h"

namespace zt::infra_plugin::commands::file {

extern constexpr kit::CommandDefinition kVolumeCount = {
    .Name = "volume-count",
    .Description = "List number of file storage volumes per datacenter",
    .Usage = "${COMMAND_NAME} sk file volume-count [OPTIONS]",
    .Flags = storage::kVolumeCountFlags,
    .Run = &kit::Run<storage::StorageCommand<kFileNamespace, storage::RunVolumeCount>>,
};

}  // namespace zt::infra_plugin::commands::file
