// "sk file replica-failback", run by the steps it shares with "sk block"
// (commands/storage/replica_failback.cpp).
#include "infra_plugin/commands/file/file_commands.h"
#include "infra_plugin/commands/storage/storage_command.h"

namespace zt::infra_plugin::commands::file {

extern constexpr kit::CommandDefinition kReplicaFailback = {
    .Name = "replica-failback",
    .Description = "Failback a file volume from replica",
    .Usage =
        "${COMMAND_NAME} sk file replica-failback VOLUME_ID\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk file replica-failback 12345678\n"
        "   This command performs failback operation for volume with ID 12345678.",
    .Run = &kit::Run<storage::StorageCommand<kFileNamespace, storage::RunReplicaFailback>>,
};

}  // namespace zt::infra_plugin::commands::file
