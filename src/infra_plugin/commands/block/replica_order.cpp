// "sk block replica-order", run by the steps it shares with "sk file"
// (commands/storage/replica_order.cpp).
#include "infra_plugin/commands/block/block_commands.h"
#include "infra_plugin/commands/storage/storage_command.h"

namespace zt::infra_plugin::commands::block {
namespace {

using enum cmdline::FlagKind;

// The tier is a float because 0.25 is one of its options, which an integer could not hold; IOPS
// values are whole numbers. According to the help, leaving out either one falls back to the
// original volume's value. A row gives only a kind, names and help, so "[required]" is text for
// the user and this table does not enforce it.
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
    {kString, "o,os-type",
     "Operating System Type (eg. LINUX) of the primary volume for which a replica is ordered "
     "[optional], options are: HYPER_V,LINUX,VMWARE,WINDOWS_2008,WINDOWS_GPT,WINDOWS,XEN"},
    kit::kForceFlag,
};

}  // namespace

// In the example, -s DAILY sets the schedule, -d dal09 the datacenter and --tier 4 the IOPS per
// GB; no --iops is given. The --os-type option goes with os_type being true in the block table.
extern constexpr kit::CommandDefinition kReplicaOrder = {
    .Name = "replica-order",
    .Description = "Order a block storage replica volume",
    .Usage =
        "${COMMAND_NAME} sk block replica-order VOLUME_ID [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk block replica-order 12345678 -s DAILY -d dal09 --tier 4 --os-type "
        "LINUX\n"
        "   This command orders a replica for volume with ID 12345678, which performs DAILY "
        "replication, is located at dal09, tier level is 4, OS type is Linux.",
    .Flags = kReplicaOrderFlags,
    .Run = &kit::Run<storage::StorageCommand<kBlockNamespace, storage::RunReplicaOrder>>,
};

}  // namespace zt::infra_plugin::commands::block
