// "sk block volume-count", run by the steps it shares with "sk file"
// (commands/storage/volume_count.cpp).
#include "infra_plugin/commands/block/block_commands.h"
#include "infra_plugin/commands/storage/storage_command.h"
#include "infra_plugin/commands/storage/storage_flags.h"

namespace zt::infra_plugin::commands::block {

extern constexpr kit::CommandDefinition kVolumeCount = {
    .Name = "volume-count",
    .Description = "List number of block storage volumes per datacenter",
    .Usage = "${COMMAND_NAME} sk block volume-count [OPTIONS]",
    .Flags = storage::kVolumeCountFlags,
    .Run = &kit::Run<storage::StorageCommand<kBlockNamespace, storage::RunVolumeCount>>,
};

}  // namespace zt::infra_plugin::commands::block
