// "sk block snapshot-create", run by the steps it shares with "sk file"
// (commands/storage/snapshot_create.cpp).
#include "infra_plugin/commands/block/block_commands.h"
#include "infra_plugin/commands/storage/storage_command.h"
#include "infra_plugin/commands/storage/storage_flags.h"

namespace zt::infra_plugin::commands::block {

// The argument is a volume ID, unlike snapshot-delete, which takes the ID of the snapshot itself.
// The flags come from storage_flags.h, so an edit there reaches every command that uses that
// table, and the --note in the example has to stay defined in it.
extern constexpr kit::CommandDefinition kSnapshotCreate = {
    .Name = "snapshot-create",
    .Description = "Create a snapshot on a given volume",
    .Usage =
        "${COMMAND_NAME} sk block snapshot-create VOLUME_ID [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk block snapshot-create 12345678 --note nightly-backup\n"
        "   This command creates a snapshot for volume with ID 12345678 with the note "
        "nightly-backup.",
    .Flags = storage::kSnapshotCreateFlags,
    .Run = &kit::Run<storage::StorageCommand<kBlockNamespace, storage::RunSnapshotCreate>>,
};

}  // namespace zt::infra_plugin::commands::block
