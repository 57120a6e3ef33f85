// "sk file snapshot-list", run by the steps it shares with "sk block"
// (commands/storage/snapshot_list.cpp).
#include "infra_plugin/commands/file/file_commands.h"
#include "infra_plugin/commands/storage/storage_command.h"
#include "infra_plugin/commands/storage/storage_flags.h"

namespace zt::infra_plugin::commands::file {

// The steps come from storage::RunSnapshotList, bound to the file side by kFileNamespace, and the
// flags from storage_flags.h, so a change in either place reaches beyond this row. Without extern,
// a constexpr object at namespace scope would be invisible to other source files.
extern constexpr kit::CommandDefinition kSnapshotList = {
    .Name = "snapshot-list",
    .Description = "List file storage snapshots",
    .Usage =
        "${COMMAND_NAME} sk file snapshot-list VOLUME_ID [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk file snapshot-list 12345678 --sortby id\n"
        "   This command lists all snapshots of volume with ID 12345678 and sorts them by ID.",
    .Flags = storage::kSnapshotListFlags,
    .Run = &kit::Run<storage::StorageCommand<kFileNamespace, storage::RunSnapshotList>>,
};

}  // namespace zt::infra_plugin::commands::file
