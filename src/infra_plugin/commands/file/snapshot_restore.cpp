// "sk file snapshot-restore", run by the steps it shares with "sk block"
// (commands/storage/snapshot_restore.cpp).
#include "infra_plugin/commands/file/file_commands.h"
#include "infra_plugin/commands/storage/storage_command.h"

namespace zt::infra_plugin::commands::file {

extern constexpr kit::CommandDefinition kSnapshotRestore = {
    .Name = "snapshot-restore",
    .Description = "Restore file volume using a given snapshot",
    .Usage =
        "${COMMAND_NAME} sk file snapshot-restore VOLUME_ID SNAPSHOT_ID\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk file snapshot-restore 12345678 87654321\n"
        "   This command restores volume with ID 12345678 from snapshot with ID 87654321.",
    .Run = &kit::Run<storage::StorageCommand<kFileNamespace, storage::RunSnapshotRestore>>,
};

}  // namespace zt::infra_plugin::commands::file
