// "sk block volume-duplicate", run by the steps it shares with "sk file"
// (commands/storage/volume_duplicate.cpp).
#include "infra_plugin/commands/block/block_commands.h"
#include "infra_plugin/commands/storage/storage_command.h"

namespace zt::infra_plugin::commands::block {
namespace {

using enum cmdline::FlagKind;

// Each entry gives the value kind, the short and long names, and the help text. No entry carries a
// default value; that an omitted size, IOPS, tier or snapshot size falls back to the original
// volume is stated in the help alone, so the shared steps have to supply it. The letters differ
// from volume-order: -t is the tier here but the storage type there, where the tier is -e.
constexpr kit::FlagDefinition kVolumeDuplicateFlags[] = {
    {kInt64, "o,origin-snapshot-id", "ID of an origin volume snapshot to use for duplication"},
    {kInt, "s,duplicate-size",
     "Size of duplicate block volume in GB, if no size is specified, the size of the original "
     "volume will be used"},
    {kInt, "i,duplicate-iops",
     "Performance Storage IOPS, between 100 and 6000 in multiples of 100, if no IOPS value is "
     "specified, the IOPS value of the original volume will be used"},
    {kFloat, "t,duplicate-tier",
     "Endurance Storage Tier, if no tier is specified, the tier of the original volume will be "
     "used"},
    {kInt, "n,duplicate-snapshot-size",
     "The size of snapshot space to order for the duplicate, if no snapshot space size is "
     "specified, the snapshot space size of the origin volume will be used"},
    kit::kForceFlag,
};

}  // namespace

// Namespace-scope constexpr objects have internal linkage by default; extern lets another source
// file refer to this record. The flag table stays private to this file and is reached through
// .Flags.
extern constexpr kit::CommandDefinition kVolumeDuplicate = {
    .Name = "volume-duplicate",
    .Description = "Order a block volume by duplicating an existing volume",
    .Usage =
        "${COMMAND_NAME} sk block volume-duplicate VOLUME_ID [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk block volume-duplicate 12345678\n"
        "   This command shows order a new volume by duplicating the volume with ID 12345678.",
    .Flags = kVolumeDuplicateFlags,
    .Run = &kit::Run<storage::StorageCommand<kBlockNamespace, storage::RunVolumeDuplicate>>,
};

}  // namespace zt::infra_plugin::commands::block
