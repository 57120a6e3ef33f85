// "sk file replica-failover", run by the steps it shares with "sk block"
// (commands/storage/replica_failover.cpp).
#include "infra_plugin/commands/file/file_commands.h"
#include "infra_plugin/commands/storage/storage_command.h"

namespace zt::infra_plugin::commands::file {

// Describes the command that fails a file volume over to one of its replicas. It takes two ids and
// no flags, and their order matters: in the usage example 12345678 is the volume and 87654321 the
// replica that it fails over to.
extern constexpr kit::CommandDefinition kReplicaFailover = {
    .Name = "replica-failover",
    .Description = "Failover a file volume to the given replica volume",
    .Usage =
        "${COMMAND_NAME} sk file replica-failover VOLUME_ID REPLICA_ID\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk file replica-failover 12345678 87654321\n"
        "   This command performs failover operation for volume with ID 12345678 to replica volume "
        "with ID 87654321.",
    .Run = &kit::Run<storage::StorageCommand<kFileNamespace, storage::RunReplicaFailover>>,
};

}  // namespace zt::infra_plugin::commands::file
