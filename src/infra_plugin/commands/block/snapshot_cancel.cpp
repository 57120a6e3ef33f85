// "sk block snapshot-cancel", run by the steps it shares with "sk file"
// (commands/storage/snapshot_cancel.cpp).
#include "infra_plugin/commands/block/block_commands.h"
#include "infra_plugin/commands/storage/storage_command.h"
#include "infra_plugin/commands/storage/storage_flags.h"

namespace zt::infra_plugin::commands::block {

// The argument is the volume whose snapshot space goes, as the command reads it.
extern constexpr kit::CommandDefinition kSnapshotCancel = {
    .Name = "snapshot-cancel",
    .Description = "Cancel existing snapshot space for a given volume",
    .Usage =
        "${COMMAND_NAME} sk block snapshot-cancel VOLUME_ID [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk block snapshot-cancel 12345678 --immediate -f\n"
        "   This command cancels the snapshot space of volume with ID 12345678 immediately without "
        "asking for confirmation.",
    .Flags = storage::kSnapshotCancelFlags,
    .Run = &kit::Run<storage::StorageCommand<kBlockNamespace, storage::RunSnapshotCancel>>,
};

}  // namespace zt::infra_plugin::commands::block
