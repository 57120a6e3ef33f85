// "sk file snapshot-disable", run by the steps it shares with "sk block"
// (commands/storage/snapshot_disable.cpp).
#include "infra_plugin/commands/file/file_commands.h"
#include "infra_plugin/commands/storage/storage_command.h"
#include "infra_plugin/commands/storage/storage_flags.h"

namespace zt::infra_plugin::commands::file {

// Describes the command that stops the snapshots of one schedule on a file volume. The schedule is
// chosen by a flag, -s DAILY in the example, and the flag table is shared, so edits to it reach
// beyond this command.
extern constexpr kit::CommandDefinition kSnapshotDisable = {
    .Name = "snapshot-disable",
    .Description = "Disable snapshots on the specified schedule for a given volume",
    .Usage =
        "${COMMAND_NAME} sk file snapshot-disable VOLUME_ID [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk file snapshot-disable 12345678 -s DAILY\n"
        "   This command disables daily snapshot for volume with ID 12345678.",
    .Flags = storage::kSnapshotDisableFlags,
    .Run = &kit::Run<storage::StorageCommand<kFileNamespace, storage::RunSnapshotDisable>>,
};

}  // namespace zt::infra_plugin::commands::file
