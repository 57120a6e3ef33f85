// "sk file replica-order", run by the steps it shares with "sk block"
// (commands/storage/replica_order.cpp).
#include "infra_plugin/commands/file/file_commands.h"
#include "infra_plugin/commands/storage/storage_command.h"

namespace zt::infra_plugin::commands::file {
namespace {

using enum cmdline::FlagKind;

// Describes the command that orders a replica of a file volume, with its own flags plus the shared
// force flag. The tier is a float because 0.25 is one of its options, while IOPS is a whole
// number. Tier and IOPS may be left out, in which case the original volume's value applies, as
// their help says. "[required]" is only help text in these rows.
constexpr kit::FlagDefinition kReplicaOrderFlags[] = {
    {kString, "s,snapshot-schedule",
     "Snapshot schedule to use for replication, [required], options are: HOURLY,DAILY,WEEKLY"},
    {kString, "d,datacenter", "Short name of the datacenter for the replica, eg. dal09 [required]"},
    {kFloat, "t,tier",
     "Endurance Storage Tier (IOPS per GB) of the primary volume for which a replica is ordered "
     "[optional], options are: 0.25,2,4,10,if no tier is specified, the tier of the original "
     "volume will be used"},
    {kInt, "i,iops",
     "Performance Storage IOPs, between 100 and 6000 in multiples of 100,if no IOPS value is "
     "specified, the IOPS value of the original volume will be used"},
    kit::kForceFlag,
};

}  // namespace

// The shared step receives kFileNamespace as a template argument, so its rules and messages are
// those for file volumes.
extern constexpr kit::CommandDefinition kReplicaOrder = {
    .Name = "replica-order",
    .Description = "Order a file storage replica volume",
    .Usage =
        "${COMMAND_NAME} sk file replica-order VOLUME_ID [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk file replica-order 12345678 -s DAILY -d dal09 --tier 4\n"
        "   This command orders a replica for volume with ID 12345678, which performs DAILY "
        "replication, is located at dal09, tier level is 4.",
    .Flags = kReplicaOrderFlags,
    .Run = &kit::Run<storage::StorageCommand<kFileNamespace, storage::RunReplicaOrder>>,
};

}  // namespace zt::infra_plugin::commands::file
