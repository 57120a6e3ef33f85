// "sk block replica-failback", run by the steps it shares with "sk file"
// (commands/storage/replica_failback.cpp).
#include "infra_plugin/commands/block/block_commands.h"
#include "infra_plugin/commands/storage/storage_command.h"

namespace zt::infra_plugin::commands::block {

extern constexpr kit::CommandDefinition kReplicaFailback = {
    .Name = "replica-failback",
    .Description = "Failback a block volume from replica",
    .Usage =
        "${COMMAND_NAME} sk block replica-failback VOLUME_ID\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk block replica-failback 12345678\n"
        "   This command performs failback operation for volume with ID 12345678.",
    .Run = &kit::Run<storage::StorageCommand<kBlockNamespace, storage::RunReplicaFailback>>,
};

}  // namespace zt::infra_plugin::commands::block
