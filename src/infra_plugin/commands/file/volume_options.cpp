// "sk file volume-options", run by the steps it shares with "sk block"
// (commands/storage/volume_options.cpp).
#include "infra_plugin/commands/file/file_commands.h"
#include "infra_plugin/commands/storage/storage_command.h"

namespace zt::infra_plugin::commands::file {

// Flags is left out because the command has no options of its own, and the designated initializer
// then keeps that member's default. The kFileNamespace argument is what makes the shared steps
// list options for file storage.
extern constexpr kit::CommandDefinition kVolumeOptions = {
    .Name = "volume-options",
    .Description = "List all options for ordering a file storage",
    .Usage =
        "${COMMAND_NAME} sk file volume-options\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk file volume-options\n"
        "   This command lists all options for creating a file volume, including storage type, "
        "volume size, IOPS, tier level, datacenter, and snapshot size.",
    .Run = &kit::Run<storage::StorageCommand<kFileNamespace, storage::RunVolumeOptions>>,
};

}  // namespace zt::infra_plugin::commands::file
