// "sk block snapshot-delete", run by the steps it shares with "sk file"
// (commands/storage/snapshot_delete.cpp).
#include "infra_plugin/commands/block/block_commands.h"
#include "infra_plugin/commands/storage/storage_command.h"

namespace zt::infra_plugin::commands::block {

extern constexpr kit::CommandDefinition kSnapshotDelete = {
    .Name = "snapshot-delete",
    .Description = "Delete a snapshot on a given volume",
    .Usage =
        "${COMMAND_NAME} sk block snapshot-delete SNAPSHOT_ID\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk block snapshot-delete 12345678\n"
        "   This command deletes snapshot with ID 12345678.",
    .Run = &kit::Run<storage::StorageCommand<kBlockNamespace, storage::RunSnapshotDelete>>,
};

}  // namespace zt::infra_plugin::commands::block
