// "sk block volume-order", run by the steps it shares with "sk file"
// (commands/storage/volume_order.cpp).
#include "infra_plugin/commands/block/block_commands.h"
#include "infra_plugin/commands/storage/storage_command.h"

namespace zt::infra_plugin::commands::block {
namespace {

using enum cmdline::FlagKind;

// "[required]" and the listed choices are help text; an entry holds no rule beyond its value kind.
// A missing --size, or an --iops that is not a multiple of 100, therefore has to be caught by the
// code that reads the flags. The tier is kFloat because 0.25 is one of its choices, while sizes
// and IOPS are whole numbers.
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
    {kString, "o,os-type",
     "Operating System [required], options are: "
     "HYPER_V,LINUX,VMWARE,WINDOWS_2008,WINDOWS_GPT,WINDOWS,XEN"},
    {kString, "d,datacenter", "Datacenter short name [required]"},
    {kInt, "n,snapshot-size",
     "Optional parameter for ordering snapshot space along with endurance block storage; "
     "specifies the size (in GB) of snapshot space to order"},
    kit::kForceFlag,
};

}  // namespace

// The examples in the usage text have to agree with the flag table above: --iops 4000 lies within
// 100 to 6000 and is a multiple of 100, and --tier 4 is one of the listed tiers. As the tier
// counts IOPS per GB, the 500 GB endurance example comes to 4 x 500 = 2000 IOPS. Renaming a flag
// or its letter, such as -d, means changing these lines too.
extern constexpr kit::CommandDefinition kVolumeOrder = {
    .Name = "volume-order",
    .Description = "Order a block storage volume",
    .Usage =
        "${COMMAND_NAME} sk block volume-order [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk block volume-order --storage-type performance --size 1000 --iops "
        "4000 --os-type LINUX -d dal09\n"
        "   This command orders a performance volume with size is 1000GB, IOPS is 4000, OS type is "
        "LINUX, located at dal09.\n"
        "   ${COMMAND_NAME} sk block volume-order --storage-type endurance --size 500 --tier 4 "
        "--os-type XEN -d dal09 --snapshot-size 500\n"
        "   This command orders a endurance volume with size is 500GB, tier level is 4 IOPS per "
        "GB, "
        "OS type is XEN, located at dal09, and additional snapshot space size is 500GB.",
    .Flags = kVolumeOrderFlags,
    .Run = &kit::Run<storage::StorageCommand<kBlockNamespace, storage::RunVolumeOrder>>,
};

}  // namespace zt::infra_plugin::commands::block
