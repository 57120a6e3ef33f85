// "sk block snapshot-order", run by the steps it shares with "sk file"
// (commands/storage/snapshot_order.cpp).
#include "infra_plugin/commands/block/block_commands.h"
#include "infra_plugin/commands/storage/storage_command.h"

namespace zt::infra_plugin::commands::block {
namespace {

using enum cmdline::FlagKind;

// The size is an integer, so space is ordered in whole GB, while the tier is a float to admit
// 0.25. The tier describes the volume the space belongs to, not the snapshot space.
constexpr kit::FlagDefinition kSnapshotOrderFlags[] = {
    {kInt, "s,size", "Size of snapshot space to create in GB  [required]"},
    {kFloat, "t,tier",
     "Endurance Storage Tier (IOPS per GB) of the block volume for which space is ordered "
     "[optional], options are: 0.25,2,4,10"},
    {kInt, "i,iops", "Performance Storage IOPs, between 100 and 6000 in multiples of 100."},
    {kBool, "u,upgrade", "Flag to indicate that the order is an upgrade"},
    kit::kForceFlag,
};

}  // namespace

// In the example, -s 1000 asks for 1000 GB and -t 4 states a volume of 4 IOPS per GB. The block
// table's snapshot_size_usage text names the same -s|--size option, so renaming the flag means
// changing both.
extern constexpr kit::CommandDefinition kSnapshotOrder = {
    .Name = "snapshot-order",
    .Description = "Order snapshot space for a block storage volume",
    .Usage =
        "${COMMAND_NAME} sk block snapshot-order VOLUME_ID [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk block snapshot-order 12345678 -s 1000 -t 4\n"
        "   This command orders snapshot space for volume with ID 12345678, the size is 1000GB, "
        "the tier level is 4 IOPS per GB.",
    .Flags = kSnapshotOrderFlags,
    .Run = &kit::Run<storage::StorageCommand<kBlockNamespace, storage::RunSnapshotOrder>>,
};

}  // namespace zt::infra_plugin::commands::block
