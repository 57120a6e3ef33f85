// "sk file volume-order", run by the steps it shares with "sk block"
// (commands/storage/volume_order.cpp).
#include "infra_plugin/commands/file/file_commands.h"
#include "infra_plugin/commands/storage/storage_command.h"

namespace zt::infra_plugin::commands::file {
namespace {

using enum cmdline::FlagKind;

// The [required] marks are help text: the rows hold nothing that enforces them, nor the rule that
// iops belongs to performance and tier to endurance. The tier is kFloat because 0.25 is one of its
// values, while size, iops and snapshot size are whole numbers.
constexpr kit::FlagDefinition kVolumeOrderFlags[] = {
    {kString, "t,storage-type",
     "Type of storage volume [required], options are: performance,endurance"},
    {kInt, "s,size", "Size of storage volume in GB [required]"},
    {kInt, "i,iops",
     "Performance Storage IOPs, between 100 and 6000 in multiples of 100 [required for "
     "storage-type performance]"},
    {kFloat, "e,tier",
     "Endurance Storage Tier (IOP per GB) [required for storage-type endurance], options are: "
     "0.25,2,4,10"},
    {kString, "d,datacenter", "Datacenter short name [required]"},
    {kInt, "n,snapshot-size",
     "Optional parameter for ordering snapshot space along with the volume"},
    kit::kForceFlag,
};

}  // namespace

// The two examples show the two ways to state speed. A performance volume names its total
// directly, 4000 IOPS for 1000 GB, while an endurance volume names a rate per GB, so 500 GB at
// tier 4 comes to 2000 IOPS.
extern constexpr kit::CommandDefinition kVolumeOrder = {
    .Name = "volume-order",
    .Description = "Order a file storage volume",
    .Usage =
        "${COMMAND_NAME} sk file volume-order [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk file volume-order --storage-type performance --size 1000 --iops "
        "4000 -d dal09\n"
        "   This command orders a performance volume with size is 1000GB, IOPS is 4000, located at "
        "dal09.\n"
        "   ${COMMAND_NAME} sk file volume-order --storage-type endurance --size 500 --tier 4 -d "
        "dal09 --snapshot-size 500\n"
        "   This command orders a endurance volume with size is 500GB, tier level is 4 IOPS per "
        "GB, "
        "located at dal09, and additional snapshot space size is 500GB.",
    .Flags = kVolumeOrderFlags,
    .Run = &kit::Run<storage::StorageCommand<kFileNamespace, storage::RunVolumeOrder>>,
};

}  // namespace zt::infra_plugin::commands::file
