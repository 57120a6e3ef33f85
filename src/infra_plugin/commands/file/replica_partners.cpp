// "sk file replica-partners", run by the steps it shares with "sk block"
// (commands/storage/replica_partners.cpp).
#include "infra_plugin/commands/file/file_commands.h"
#include "infra_plugin/commands/storage/storage_command.h"

namespace zt::infra_plugin::commands::file {

extern constexpr kit::CommandDefinition kReplicaPartners = {
    .Name = "replica-partners",
    .Description = "List existing replicant volumes for a file volume",
    .Usage =
        "${COMMAND_NAME} sk file replica-partners VOLUME_ID [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk file replica-partners 12345678\n"
        "   This command lists existing replicant volumes for file volume with ID 12345678.",
    .Run = &kit::Run<storage::StorageCommand<kFileNamespace, storage::RunReplicaPartners>>,
};

}  // namespace zt::infra_plugin::commands::file
