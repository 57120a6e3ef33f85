// "sk block replica-locations", run by the steps it shares with "sk file"
// (commands/storage/replica_locations.cpp).
#include "infra_plugin/commands/block/block_commands.h"
#include "infra_plugin/commands/storage/storage_command.h"

namespace zt::infra_plugin::commands::block {

// The block table and the shared step are both template arguments, so .Run is a plain function
// pointer, chosen at compile time, with no state stored in the definition. The command has no
// options of its own, and .Flags is left at its default.
extern constexpr kit::CommandDefinition kReplicaLocations = {
    .Name = "replica-locations",
    .Description = "List suitable replication datacenters for the given volume",
    .Usage =
        "${COMMAND_NAME} sk block replica-locations VOLUME_ID\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk block replica-locations 12345678\n"
        "   This command lists suitable replication data centers for block volume with ID "
        "12345678.",
    .Run = &kit::Run<storage::StorageCommand<kBlockNamespace, storage::RunReplicaLocations>>,
};

}  // namespace zt::infra_plugin::commands::block
