// "sk block replica-failover", run by the steps it shares with "sk file"
// (commands/storage/replica_failover.cpp).
#include "infra_plugin/commands/block/block_commands.h"
#include "infra_plugin/commands/storage/storage_command.h"

namespace zt::infra_plugin::commands::block {

// Takes two IDs whose order matters: the volume first, then the replica that takes over, so
// "12345678 87654321" fails 12345678 over to 87654321. Both are plain numbers, so their position
// alone tells them apart. replica-failback, by contrast, takes only the volume.
extern constexpr kit::CommandDefinition kReplicaFailover = {
    .Name = "replica-failover",
    .Description = "Failover a block volume to the given replica volume",
    .Usage =
        "${COMMAND_NAME} sk block replica-failover VOLUME_ID REPLICA_ID\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk block replica-failover 12345678 87654321\n"
        "   This command performs failover operation for volume with ID 12345678 to replica volume "
        "with ID 87654321.",
    .Run = &kit::Run<storage::StorageCommand<kBlockNamespace, storage::RunReplicaFailover>>,
};

}  // namespace zt::infra_plugin::commands::block
