// "sk block snapshot-disable", run by the steps it shares with "sk file"
// (commands/storage/snapshot_disable.cpp).
#include "infra_plugin/commands/block/block_commands.h"
#include "infra_plugin/commands/storage/storage_command.h"
#include "infra_plugin/commands/storage/storage_flags.h"

namespace zt::infra_plugin::commands::block {

// The -s in the example names a schedule, whereas in snapshot-order the same letter is the size in
// GB. The designated initializers must follow the order in which the struct declares its members,
// so .Flags has to stay between .Usage and .Run.
extern constexpr kit::CommandDefinition kSnapshotDisable = {
    .Name = "snapshot-disable",
    .Description = "Disable snapshots on the specified schedule for a given volume",
    .Usage =
        "${COMMAND_NAME} sk block snapshot-disable VOLUME_ID [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk block snapshot-disable 12345678 -s DAILY\n"
        "   This command disables daily snapshot for volume with ID 12345678.",
    .Flags = storage::kSnapshotDisableFlags,
    .Run = &kit::Run<storage::StorageCommand<kBlockNamespace, storage::RunSnapshotDisable>>,
};

}  // namespace zt::infra_plugin::commands::block
