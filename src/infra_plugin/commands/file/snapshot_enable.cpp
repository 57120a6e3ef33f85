// "sk file snapshot-enable", run by the steps it shares with "sk block"
// (commands/storage/snapshot_enable.cpp).
#include "infra_plugin/commands/file/file_commands.h"
#include "infra_plugin/commands/storage/storage_command.h"
#include "infra_plugin/commands/storage/storage_flags.h"

namespace zt::infra_plugin::commands::file {

// Describes the command that sets up scheduled snapshots on a file volume. In the usage example -s
// WEEKLY picks the schedule, -d 0 is Sunday, --hour 2 with -m 0 gives 2:00, and -c 5 keeps up to
// five snapshots. The shared flag table defines these options.
extern constexpr kit::CommandDefinition kSnapshotEnable = {
    .Name = "snapshot-enable",
    .Description = "Enable snapshots for a given volume on the specified schedule",
    .Usage =
        "${COMMAND_NAME} sk file snapshot-enable VOLUME_ID [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk file snapshot-enable 12345678 -s WEEKLY -c 5 -m 0 --hour 2 -d 0\n"
        "   This command enables snapshot for volume with ID 12345678, snapshot is taken weekly on "
        "every Sunday at 2:00, and up to 5 snapshots are retained.",
    .Flags = storage::kSnapshotEnableFlags,
    .Run = &kit::Run<storage::StorageCommand<kFileNamespace, storage::RunSnapshotEnable>>,
};

}  // namespace zt::infra_plugin::commands::file
