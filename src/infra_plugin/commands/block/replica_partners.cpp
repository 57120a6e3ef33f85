// "sk block replica-partners", run by the steps it shares with "sk file"
// (commands/storage/replica_partners.cpp).
#include "infra_plugin/commands/block/block_commands.h"
#include "infra_plugin/commands/storage/storage_command.h"

namespace zt::infra_plugin::commands::block {

extern constexpr kit::CommandDefinition kReplicaPartners = {
    .Name = "replica-partners",
    .Description = "List existing replicant volumes for a block volume",
    .Usage =
        "${COMMAND_NAME} sk block replica-partners VOLUME_ID [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk block replica-partners 12345678\n"
        "   This command lists existing replicant volumes for block volume with ID 12345678.",
    .Run = &kit::Run<storage::StorageCommand<kBlockNamespace, storage::RunReplicaPartners>>,
};

}  // namespace zt::infra_plugin::commands::block
