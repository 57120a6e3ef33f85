// "sk file snapshot-cancel", run by the steps it shares with "sk block"
// (commands/storage/snapshot_cancel.cpp).
#include "infra_plugin/commands/file/file_commands.h"
#include "infra_plugin/commands/storage/storage_command.h"
#include "infra_plugin/commands/storage/storage_flags.h"

namespace zt::infra_plugin::commands::file {

// The argument is the volume whose snapshot space goes, as the command reads it.
extern constexpr kit::CommandDefinition kSnapshotCancel = {
    .Name = "snapshot-cancel",
    .Description = "Cancel existing snapshot space for a given volume",
    .Usage =
        "${COMMAND_NAME} sk file snapshot-cancel VOLUME_ID [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk file snapshot-cancel 12345678 --immediate -f\n"
        "   This command cancels the snapshot space of volume with ID 12345678 immediately without "
        "asking for confirmation.",
    .Flags = storage::kSnapshotCancelFlags,
    .Run = &kit::Run<storage::StorageCommand<kFileNamespace, storage::RunSnapshotCancel>>,
};

}  // namespace zt::infra_plugin::commands::file
