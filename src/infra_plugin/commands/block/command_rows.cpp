// The "sk block" commands in help order (not alphabetical: snapshot-enable comes before
// snapshot-delete, volume-set-lun-id before volume-detail), and the namespace's storage table.
#include "infra_plugin/commands/block/block_commands.h"

namespace zt::infra_plugin::commands::block {

// Each defined in the file named after the command.
extern const kit::CommandDefinition kAccessAuthorize, kAccessList, kAccessPassword, kAccessRevoke,
    kReplicaFailback, kReplicaFailover, kReplicaLocations, kReplicaOrder, kReplicaPartners,
    kSnapshotCancel, kSnapshotCreate, kSnapshotDisable, kSnapshotEnable, kSnapshotDelete,
    kSnapshotList, kSnapshotOrder, kSnapshotRestore, kVolumeCancel, kVolumeCount, kVolumeList,
    kVolumeSetLunId, kVolumeDetail, kVolumeDuplicate, kVolumeOrder, kVolumeOptions;

namespace {

// The order of the rows is the order Commands() hands out. A new command needs its name in the
// extern declaration above and a row here; with the definition alone it would compile but stay out
// of the list. Only addresses are stored, so the table can be built at compile time although the
// definitions live in other files.
constexpr const kit::CommandDefinition* kCommands[] = {
    &kAccessAuthorize, &kAccessList,       &kAccessPassword,  &kAccessRevoke,    &kReplicaFailback,
    &kReplicaFailover, &kReplicaLocations, &kReplicaOrder,    &kReplicaPartners, &kSnapshotCancel,
    &kSnapshotCreate,  &kSnapshotDisable,  &kSnapshotEnable,  &kSnapshotDelete,  &kSnapshotList,
    &kSnapshotOrder,   &kSnapshotRestore,  &kVolumeCancel,    &kVolumeCount,     &kVolumeList,
    &kVolumeSetLunId,  &kVolumeDetail,     &kVolumeDuplicate, &kVolumeOrder,     &kVolumeOptions,
};

}  // namespace

// The span views the static array and takes its length from it, so it stays valid for the whole
// run and grows with the table without a count to update.
std::span<const kit::CommandDefinition* const> Commands() { return kCommands; }

namespace {

// The views point at string literals, so the names need no owner. Their order here is the order
// the namespace table passes on.
constexpr std::string_view kBlockListColumns[] = {
    "id",         "username", "datacenter", "storage_type",       "capacity_gb",
    "bytes_used", "ip_addr",  "lunId",      "active_transactions"};
// The nine names of the column table in the same order, then created_by, which has no entry among
// the columns. A name added to one table is not added to the other.
constexpr std::string_view kBlockSortKeys[] = {
    "id",         "username", "datacenter", "storage_type",        "capacity_gb",
    "bytes_used", "ip_addr",  "lunId",      "active_transactions", "created_by"};

}  // namespace

// The commands take this object as a template argument while seeing only its extern declaration,
// so it is bound by reference and must keep external linkage. The {{.Name}} fields are filled in
// at run time and differ between texts: the cancel question uses ID, the confirmation VolumeId.
// Renaming one means changing the code that supplies it. Usage texts in the command definitions
// use the other form, ${COMMAND_NAME}. The two IOPS texts cover separate rules: 150 is within 100
// to 6000 but no multiple of 100, while 6100 is a multiple but out of range.
extern constexpr storage::StorageNamespace kBlockNamespace = {
    .volume_type = "block",
    .ids_at_least_one = true,
    .list_columns = kBlockListColumns,
    .sort_keys = kBlockSortKeys,
    .detail_lun_id = true,
    .detail_mount_address = false,
    .os_type = true,
    .order_datacenter_not_empty = false,
    .subnet_hosts = false,
    .cancel_question = "This will cancel the block volume: {{.ID}} and cannot be undone. Continue?",
    .cancel_failed = "Failed to cancel block volume: {{.ID}}.\n",
    .cancelled = "Block volume {{.VolumeId}} has been marked for cancellation.",
    .cancelled_immediately =
        "Block volume {{.VolumeId}} has been marked for immediate cancellation.",
    .order_hint =
        "You may run '{{.CommandName}} sk block volume-list --order {{.OrderID}}' to find "
        "this block volume after it is ready.",
    .order_failed = "Failed to order block volume.Please verify your options and try again.\n",
    .order_storage_type_usage =
        "Incorrect Usage: -t|--storage-type is required, must be either performance or "
        "endurance.\nRun '{{.CommandName}} sk block volume-options' to check available options.",
    .order_size_usage =
        "Incorrect Usage: -s|--size is required, must be a positive integer.\nRun "
        "'{{.CommandName}} sk block volume-options' to check available options.",
    .order_datacenter_usage =
        "Incorrect Usage: -d|--datacenter is required.\nRun "
        "'{{.CommandName}} sk block volume-options' to check available "
        "options.",
    .order_iops_required_usage =
        "Incorrect Usage: -i|--iops is required with performance volume.\nRun '{{.CommandName}} "
        "sk block volume-options' to check available options.",
    .order_tier_usage =
        "Incorrect Usage: -e|--tier is required with endurance volume in IOPS/GB, options are: "
        "0.25, 2, 4, 10.\nRun '{{.CommandName}} sk block volume-options' to check available "
        "options.",
    .iops_range_usage =
        "Incorrect Usage: -i|--iops must be between 100 and 6000, inclusive.\nRun "
        "'{{.CommandName}} sk block volume-options' to check available options.",
    .iops_multiple_usage =
        "Incorrect Usage: -i|--iops must be a multiple of 100.\nRun "
        "'{{.CommandName}} sk block volume-options' to check available "
        "options.",
    .snapshot_cancel_question =
        "This will cancel the block volume snapshot space: {{.ID}} and cannot be undone. Continue?",
    .snapshot_cancelled = "Block volume {{.ID}} has been marked for snapshot cancellation.",
    .snapshot_cancelled_immediately =
        "Block volume {{.ID}} has been marked for immediate snapshot cancellation.",
    .snapshot_restored =
        "Block volume {{.VolumeId}} is being restored using snapshot {{.SnapshotId}}.",
    .snapshot_size_usage =
        "Incorrect Usage: [-s|--size] is required.\nRun '{{.CommandName}} sk "
        "block volume-options' to get available options.",
    .replica_datacenter_usage =
        "Incorrect Usage: [-d|--datacetner] is required.\n Run "
        "'{{.CommandName}} sk block volume-options' to get available "
        "options.",
};

}  // namespace zt::infra_plugin::commands::block
