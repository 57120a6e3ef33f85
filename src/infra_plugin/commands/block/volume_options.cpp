// "sk block volume-options", run by the steps it shares with "sk file"
// (commands/storage/volume_options.cpp).
#include "infra_plugin/commands/block/block_commands.h"
#include "infra_plugin/commands/storage/storage_command.h"

namespace zt::infra_plugin::commands::block {

// No .Flags is given, so that member keeps its default and the usage line offers no [OPTIONS].
// Designated initializers must follow the member order of kit::CommandDefinition, so a flag table
// added later goes between .Usage and .Run.
extern constexpr kit::CommandDefinition kVolumeOptions = {
    .Name = "volume-options",
    .Description = "List all options for ordering a block storage",
    .Usage =
        "${COMMAND_NAME} sk block volume-options\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk block volume-options\n"
        "   This command lists all options for creating a block volume, including storage type, "
        "volume size, OS type, IOPS, tier level, datacenter, and snapshot size.",
    .Run = &kit::Run<storage::StorageCommand<kBlockNamespace, storage::RunVolumeOptions>>,
};

}  // namespace zt::infra_plugin::commands::block
