// "sk file snapshot-create", run by the steps it shares with "sk block"
// (commands/storage/snapshot_create.cpp).
#include "infra_plugin/commands/file/file_commands.h"
#include "infra_plugin/commands/storage/storage_command.h"
#include "infra_plugin/commands/storage/storage_flags.h"

namespace zt::infra_plugin::commands::file {

// Describes the command that takes a snapshot of a file volume on request, with an optional note
// as in the usage example. The flags are the shared storage ones, and the run goes to
// RunSnapshotCreate with the file namespace's table.
extern constexpr kit::CommandDefinition kSnapshotCreate = {
    .Name = "snapshot-create",
    .Description = "Create a snapshot on a given volume",
    .Usage =
        "${COMMAND_NAME} sk file snapshot-create VOLUME_ID [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk file snapshot-create 12345678 --note nightly-backup\n"
        "   This command creates a snapshot for volume with ID 12345678 with the note "
        "nightly-backup.",
    .Flags = storage::kSnapshotCreateFlags,
    .Run = &kit::Run<storage::StorageCommand<kFileNamespace, storage::RunSnapshotCreate>>,
};

}  // namespace zt::infra_plugin::commands::file
