// The "sk file" commands in help order (not alphabetical: snapshot-enable comes before
// snapshot-delete), and the namespace's storage table.
#include "infra_plugin/commands/file/file_commands.h"

namespace zt::infra_plugin::commands::file {

// Each defined in the file named after the command.
extern const kit::CommandDefinition kAccessAuthorize, kAccessList, kAccessRevoke, kReplicaFailback,
    kReplicaFailover, kReplicaLocations, kReplicaOrder, kReplicaPartners, kSnapshotCancel,
    kSnapshotCreate, kSnapshotDisable, kSnapshotEnable, kSnapshotDelete, kSnapshotList,
    kSnapshotOrder, kSnapshotRestore, kVolumeCancel, kVolumeCount, kVolumeList, kVolumeDetail,
    kVolumeDuplicate, kVolumeOrder, kVolumeOptions;

namespace {

// Gathers the command definitions into one list and sets the values that make the shared storage
// steps act for file volumes. The list holds pointers to objects defined in other source files;
// their addresses are constant, so the array needs no start-up code and does not depend on
// initialization order. A new command needs a definition with external linkage, a declaration
// above and an entry here. Without the entry it still compiles but is absent from Commands().
constexpr const kit::CommandDefinition* kCommands[] = {
    &kAccessAuthorize,  &kAccessList,     &kAccessRevoke,    &kReplicaFailback, &kReplicaFailover,
    &kReplicaLocations, &kReplicaOrder,   &kReplicaPartners, &kSnapshotCancel,  &kSnapshotCreate,
    &kSnapshotDisable,  &kSnapshotEnable, &kSnapshotDelete,  &kSnapshotList,    &kSnapshotOrder,
    &kSnapshotRestore,  &kVolumeCancel,   &kVolumeCount,     &kVolumeList,      &kVolumeDetail,
    &kVolumeDuplicate,  &kVolumeOrder,    &kVolumeOptions,
};

}  // namespace

// The span views the static array above, so it stays valid for the whole run and the caller owns
// nothing. Its length follows from the array, and an added entry needs no count changed.
std::span<const kit::CommandDefinition* const> Commands() { return kCommands; }

namespace {

// The column names of a file volume listing. A name added here is not a sort key until it is also
// put in the table below.
constexpr std::string_view kFileListColumns[] = {
    "id",         "username", "datacenter",          "storage_type", "capacity_gb",
    "bytes_used", "ip_addr",  "active_transactions", "mount_addr"};
// The nine column names above plus created_by, which can therefore be a sort key although it is
// not among the listed columns.
constexpr std::string_view kFileSortKeys[] = {
    "id",         "username", "datacenter",          "storage_type", "capacity_gb",
    "bytes_used", "ip_addr",  "active_transactions", "created_by",   "mount_addr"};

}  // namespace

// The designated initializers must keep the order in which StorageNamespace declares its fields,
// or the code does not compile. The {{.Name}} placeholders must match the names the shared steps
// fill in; they differ between texts, such as {{.ID}} in cancel_failed and {{.VolumeId}} in
// cancelled. Two texts cover IOPS because the rules are separate: 150 lies between 100 and 6000
// but is no multiple of 100, while 6100 is a multiple but out of range. These strings only state
// such limits, so a changed limit must be changed here too.
extern constexpr storage::StorageNamespace kFileNamespace = {
    .volume_type = "file",
    .ids_at_least_one = false,
    .list_columns = kFileListColumns,
    .sort_keys = kFileSortKeys,
    .detail_lun_id = false,
    .detail_mount_address = true,
    .os_type = false,
    .order_datacenter_not_empty = true,
    .subnet_hosts = true,
    .cancel_question = "This will cancel the file volume: {{.ID}} and cannot be undone. Continue?",
    .cancel_failed = "Failed to cancel file volume: {{.ID}}.\n",
    .cancelled = "File volume {{.VolumeId}} has been marked for cancellation.",
    .cancelled_immediately =
        "File volume {{.VolumeId}} has been marked for immediate cancellation.",
    .order_hint =
        "You may run '{{.CommandName}} sk file volume-list --order {{.OrderID}}' to find "
        "this file volume after it is ready.",
    .order_failed = "Failed to order file volume.Please verify your options and try again.\n",
    .order_storage_type_usage =
        "Incorrect Usage: -t|--storage-type is required, must be either performance or "
        "endurance.\nRun '{{.CommandName}} sk file volume-options' to check available options.",
    .order_size_usage =
        "Incorrect Usage: -s|--size is required, must be a positive integer.\nRun "
        "'{{.CommandName}} sk file volume-options' to check available options.",
    .order_datacenter_usage =
        "Incorrect Usage: -d|--datacenter is required.\nRun "
        "'{{.CommandName}} sk file volume-options' to check available "
        "options.",
    .order_iops_required_usage =
        "Incorrect Usage: -i|--iops is required with performance volume.\nRun '{{.CommandName}} "
        "sk file volume-options' to check available options.",
    .order_tier_usage =
        "Incorrect Usage: -e|--tier is required with endurance volume in IOPS/GB, options are: "
        "0.25, 2, 4, 10.\nRun '{{.CommandName}} sk file volume-options' to check available "
        "options.",
    .iops_range_usage =
        "Incorrect Usage: -i|--iops must be between 100 and 6000, inclusive.\nRun "
        "'{{.CommandName}} sk file volume-options' to check available options.",
    .iops_multiple_usage =
        "Incorrect Usage: -i|--iops must be a multiple of 100.\nRun "
        "'{{.CommandName}} sk file volume-options' to check available "
        "options.",
    .snapshot_cancel_question =
        "This will cancel the file volume snapshot space: {{.ID}} and cannot be undone. Continue?",
    .snapshot_cancelled = "File volume {{.ID}} has been marked for snapshot cancellation.",
    .snapshot_cancelled_immediately =
        "File volume {{.ID}} has been marked for immediate snapshot cancellation.",
    .snapshot_restored =
        "File volume {{.VolumeId}} is being restored using snapshot {{.SnapshotId}}.",
    .snapshot_size_usage =
        "Incorrect Usage: [-s|--size] is required.\nRun '{{.CommandName}} sk "
        "file volume-options' to get available options.",
    .replica_datacenter_usage =
        "Incorrect Usage: [-d|--datacetner] is required.\n Run "
        "'{{.CommandName}} sk file volume-options' to get available "
        "options.",
};

}  // namespace zt::infra_plugin::commands::file
