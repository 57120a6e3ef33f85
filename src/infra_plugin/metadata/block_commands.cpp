// The rows of "sk block", in table order (not alphabetical: snapshot-enable comes before
// snapshot-delete, volume-set-lun-id before volume-detail).
#include "infra_plugin/metadata/rows.h"
#include "infra_plugin/metadata/storage_flags.h"

namespace zt::infra_plugin::metadata {
namespace {

using enum FlagKind;
using namespace storage_flags;

// Each row gives the value kind, the names as short letter, comma, long name, and the help text.
// The kinds are lists although the help speaks of one ID, so a command can receive several hosts
// for the same flag. Letters i and p are easy to mix up: i takes the numeric ID of an IP address
// record, p takes the address itself as text. No row marks a host as required.
constexpr FlagRow kAuthorizeFlags[] = {
    {kIntList, "d,hardware-id", "The ID of one hardware server to authorize"},
    {kIntList, "v,virtual-id", "The ID of one virtual server to authorize"},
    {kIntList, "i,ip-address-id", "The ID of one IP address to authorize"},
    {kStringList, "p,ip-address", "An IP address to authorize"},
};

// Repeats the letters, long names and kinds of kAuthorizeFlags, so an authorization is undone by
// changing just the command name: access-authorize 12345678 --virtual-id 87654321 becomes
// access-revoke 12345678 --virtual-id 87654321. A host type added to one table belongs in the
// other too, or that symmetry is lost. The tables stay separate because their help texts differ.
constexpr FlagRow kRevokeFlags[] = {
    {kIntList, "d,hardware-id", "The ID of one hardware server to revoke"},
    {kIntList, "v,virtual-id", "The ID of one virtual server to revoke"},
    {kIntList, "i,ip-address-id", "The ID of one IP address to revoke"},
    {kStringList, "p,ip-address", "An IP address to revoke"},
};

// The word required stands only in the help text; a row holds a kind, names and a description, so
// this table does not enforce it, nor the IOPS range. By that range 4000 is valid, while 150 lies
// between the limits but is no multiple of 100. Tier is a float because 0.25 is one of its
// options. Letter s means the schedule here, whereas the other order tables use it for a size.
// Tier and IOPS describe two storage types, endurance and performance, and both fall back to the
// original volume's value.
constexpr FlagRow kReplicaOrderFlags[] = {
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
    kForceFlag,
};

// Tier is meant for endurance volumes and IOPS for performance volumes, so an order normally gives
// one of them to match the existing volume. In the command's example, -s 1000 -t 4 asks for 1000
// GB on a volume with 4 IOPS per GB. Unlike the replica table, the help here promises no fallback
// when tier or IOPS is left out. Upgrade is a plain switch that takes no value.
constexpr FlagRow kSnapshotOrderFlags[] = {
    {kInt, "s,size", "Size of snapshot space to create in GB  [required]"},
    {kFloat, "t,tier",
     "Endurance Storage Tier (IOPS per GB) of the block volume for which space is ordered "
     "[optional], options are: 0.25,2,4,10"},
    {kInt, "i,iops", "Performance Storage IOPs, between 100 and 6000 in multiples of 100."},
    {kBool, "u,upgrade", "Flag to indicate that the order is an upgrade"},
    kForceFlag,
};

// A name without a comma has no short letter, so reason and immediate must be written in full. The
// -f in the example volume-cancel 12345678 --immediate -f comes from kForceFlag, the row this
// table shares with the order and duplicate tables. Without immediate, the help text places the
// cancellation at the billing anniversary, so the two switches are independent: one sets the time,
// the other concerns the confirmation.
constexpr FlagRow kVolumeCancelFlags[] = {
    {kString, "reason", "An optional reason for cancellation"},
    {kBool, "immediate",
     "Cancel the block storage volume immediately instead of on the billing anniversary"},
    kForceFlag,
};

// The first four flags narrow the list, the last two shape its output. The sort key is a single
// string, while columns is a list because several can be shown. Their option lists are separate
// texts and not equal: active_transactions is offered as a sort key but not as a column, so a new
// column name has to be considered for both. Names use underscores, as in --sortby capacity_gb.
// Order is a 64-bit ID, not a sort direction.
constexpr FlagRow kVolumeListFlags[] = {
    {kString, "u,username", "Filter by volume username"},
    {kString, "d,datacenter", "Filter by datacenter shortname"},
    {kString, "t,storage-type", "Filter by type of storage volume, options are: performance,endurance"},
    {kInt64, "o,order", "Filter by ID of the order that purchased the block storage"},
    {kString, "sortby",
     "Column to sort by, options are: "
     "id,username,datacenter,storage_type,capacity_gb,bytes_used,ip_addr,active_transactions,"
     "created_by"},
    {kStringList, "columns",
     "Columns to display, options are: "
     "id,username,datacenter,storage_type,capacity_gb,bytes_used,ip_addr,created_by"},
};

// No flag is marked required: the example passes the volume ID alone, and the help promises the
// original volume's size, IOPS, tier and snapshot space for whatever is left out. The duplicate-
// prefix shows that a value applies to the new volume, while origin-snapshot-id points to the
// source. Letters differ from kVolumeOrderFlags: t is the tier here but the storage type there,
// and o is a snapshot ID here but the operating system there. Keep that in mind when rows are
// copied between the tables.
constexpr FlagRow kVolumeDuplicateFlags[] = {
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
    kForceFlag,
};

// There is no volume argument, so everything about the new volume comes from flags. The storage
// type decides which performance flag is needed: performance takes iops, endurance takes tier. The
// endurance example of 500 GB at tier 4 amounts to 500 x 4 = 2000 IOPS, while the performance
// example states 4000 directly. Tier has the letter e because t is taken by storage-type; in the
// replica and snapshot order tables tier is t. Snapshot-size is described for endurance orders and
// is separate from size, so the endurance example orders 500 GB of each.
constexpr FlagRow kVolumeOrderFlags[] = {
    {kString, "t,storage-type", "Type of storage volume [required], options are: performance,endurance"},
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
    kForceFlag,
};

// Each row holds the command name, a one-line description, the usage text and its flags; empty
// braces mean that the command has no flags of its own. Usage texts are built from adjacent
// literals, which the compiler joins without a separator: a piece must end in a space where the
// sentence goes on, and a comma lost between two fields would merge them. ${COMMAND_NAME} means
// nothing to C++ and stays in the text as a placeholder, so new rows should use it instead of a
// fixed program name. Flag tables must be defined above this array.
constexpr CommandRow kRows[] = {
    {"access-authorize", "Authorize hosts to access a given volume",
     "${COMMAND_NAME} sk block access-authorize VOLUME_ID [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk block access-authorize 12345678 --virtual-id 87654321\n"
     "   This command authorizes virtual server with ID 87654321 to access volume with ID "
     "12345678.",
     kAuthorizeFlags},
    {"access-list", "List ACLs",
     "${COMMAND_NAME} sk block access-list VOLUME_ID [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk block access-list 12345678 --sortby id\n"
     "   This command lists all hosts that are authorized to access volume with ID 12345678 and "
     "sorts them by ID.",
     kAccessListFlags},
    {"access-password", "Changes a password for a volume's access",
     "${COMMAND_NAME} sk block access-password ACCESS_ID PASSWORD\n\t\n"
     "\tACCESS_ID is the allowed_host_id from '${COMMAND_NAME} sk block access-list'\n\t",
     {}},
    {"access-revoke", "Revoke authorization for hosts accessing a given volume",
     "${COMMAND_NAME} sk block access-revoke VOLUME_ID [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk block access-revoke 12345678 --virtual-id 87654321\n"
     "   This command revokes access of virtual server with ID 87654321 to volume with ID "
     "12345678.",
     kRevokeFlags},
    {"replica-failback", "Failback a block volume from replica",
     "${COMMAND_NAME} sk block replica-failback VOLUME_ID\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk block replica-failback 12345678\n"
     "   This command performs failback operation for volume with ID 12345678.",
     {}},
    {"replica-failover", "Failover a block volume to the given replica volume",
     "${COMMAND_NAME} sk block replica-failover VOLUME_ID REPLICA_ID\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk block replica-failover 12345678 87654321\n"
     "   This command performs failover operation for volume with ID 12345678 to replica volume "
     "with ID 87654321.",
     {}},
    {"replica-locations", "List suitable replication datacenters for the given volume",
     "${COMMAND_NAME} sk block replica-locations VOLUME_ID\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk block replica-locations 12345678\n"
     "   This command lists suitable replication data centers for block volume with ID "
     "12345678.",
     {}},
    {"replica-order", "Order a block storage replica volume",
     "${COMMAND_NAME} sk block replica-order VOLUME_ID [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk block replica-order 12345678 -s DAILY -d dal09 --tier 4 --os-type "
     "LINUX\n"
     "   This command orders a replica for volume with ID 12345678, which performs DAILY "
     "replication, is located at dal09, tier level is 4, OS type is Linux.",
     kReplicaOrderFlags},
    {"replica-partners", "List existing replicant volumes for a block volume",
     "${COMMAND_NAME} sk block replica-partners VOLUME_ID [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk block replica-partners 12345678\n"
     "   This command lists existing replicant volumes for block volume with ID 12345678.",
     {}},
    // The argument is the volume whose snapshot space goes, as the command reads it.
    {"snapshot-cancel", "Cancel existing snapshot space for a given volume",
     "${COMMAND_NAME} sk block snapshot-cancel VOLUME_ID [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk block snapshot-cancel 12345678 --immediate -f\n"
     "   This command cancels the snapshot space of volume with ID 12345678 immediately without "
     "asking for confirmation.",
     kSnapshotCancelFlags},
    {"snapshot-create", "Create a snapshot on a given volume",
     "${COMMAND_NAME} sk block snapshot-create VOLUME_ID [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk block snapshot-create 12345678 --note nightly-backup\n"
     "   This command creates a snapshot for volume with ID 12345678 with the note "
     "nightly-backup.",
     kSnapshotCreateFlags},
    {"snapshot-disable", "Disable snapshots on the specified schedule for a given volume",
     "${COMMAND_NAME} sk block snapshot-disable VOLUME_ID [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk block snapshot-disable 12345678 -s DAILY\n"
     "   This command disables daily snapshot for volume with ID 12345678.",
     kSnapshotDisableFlags},
    {"snapshot-enable", "Enable snapshots for a given volume on the specified schedule",
     "${COMMAND_NAME} sk block snapshot-enable VOLUME_ID [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk block snapshot-enable 12345678 -s WEEKLY -c 5 -m 0 --hour 2 -d 0\n"
     "   This command enables snapshot for volume with ID 12345678, snapshot is taken weekly on "
     "every Sunday at 2:00, and up to 5 snapshots are retained.",
     kSnapshotEnableFlags},
    {"snapshot-delete", "Delete a snapshot on a given volume",
     "${COMMAND_NAME} sk block snapshot-delete SNAPSHOT_ID\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk block snapshot-delete 12345678\n"
     "   This command deletes snapshot with ID 12345678.",
     {}},
    {"snapshot-list", "List block storage snapshots",
     "${COMMAND_NAME} sk block snapshot-list VOLUME_ID [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk block snapshot-list 12345678 --sortby id\n"
     "   This command lists all snapshots of volume with ID 12345678 and sorts them by ID.",
     kSnapshotListFlags},
    {"snapshot-order", "Order snapshot space for a block storage volume",
     "${COMMAND_NAME} sk block snapshot-order VOLUME_ID [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk block snapshot-order 12345678 -s 1000 -t 4\n"
     "   This command orders snapshot space for volume with ID 12345678, the size is 1000GB, "
     "the tier level is 4 IOPS per GB.",
     kSnapshotOrderFlags},
    {"snapshot-restore", "Restore block volume using a given snapshot",
     "${COMMAND_NAME} sk block snapshot-restore VOLUME_ID SNAPSHOT_ID\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk block snapshot-restore 12345678 87654321\n"
     "   This command restores volume with ID 12345678 from snapshot with ID 87654321.",
     {}},
    {"volume-cancel", "Cancel an existing block storage volume",
     "${COMMAND_NAME} sk block volume-cancel VOLUME_ID [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk block volume-cancel 12345678 --immediate -f\n"
     "   This command cancels volume with ID 12345678 immediately and without asking for "
     "confirmation.",
     kVolumeCancelFlags},
    {"volume-count", "List number of block storage volumes per datacenter",
     "${COMMAND_NAME} sk block volume-count [OPTIONS]", kVolumeCountFlags},
    {"volume-list", "List block storage",
     "${COMMAND_NAME} sk block volume-list [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk block volume-list -d dal09 -t endurance --sortby capacity_gb\n"
     "   This command lists all endurance volumes on current account that are located at dal09, "
     "and sorts them by capacity.",
     kVolumeListFlags},
    {"volume-set-lun-id", "Set the LUN ID on an existing block storage volume.",
     "${COMMAND_NAME} sk block volume-set-lun-id VOLUME_ID LUN_ID\n\n"
     "\tThe LUN ID only takes effect during the Host Authorization process. It is\n"
     "\trecommended (but not necessary) to de-authorize all hosts before using\n"
     "\tthis method.\n"
     "\tVOLUME_ID - the volume ID on which to set the LUN ID.\n"
     "\tLUN_ID - recommended range is an integer between 0 and 255. Advanced users\n"
     "\tcan use an integer between 0 and 4095.",
     {}},
    {"volume-detail", "Display details for a specified volume",
     "${COMMAND_NAME} sk block volume-detail VOLUME_ID\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk block volume-detail 12345678\n"
     "   This command shows details of volume with ID 12345678.",
     {}},
    {"volume-duplicate", "Order a block volume by duplicating an existing volume",
     "${COMMAND_NAME} sk block volume-duplicate VOLUME_ID [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk block volume-duplicate 12345678\n"
     "   This command shows order a new volume by duplicating the volume with ID 12345678.",
     kVolumeDuplicateFlags},
    {"volume-order", "Order a block storage volume",
     "${COMMAND_NAME} sk block volume-order [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk block volume-order --storage-type performance --size 1000 --iops "
     "4000 --os-type LINUX -d dal09\n"
     "   This command orders a performance volume with size is 1000GB, IOPS is 4000, OS type is "
     "LINUX, located at dal09.\n"
     "   ${COMMAND_NAME} sk block volume-order --storage-type endurance --size 500 --tier 4 "
     "--os-type XEN -d dal09 --snapshot-size 500\n"
     "   This command orders a endurance volume with size is 500GB, tier level is 4 IOPS per GB, "
     "OS type is XEN, located at dal09, and additional snapshot space size is 500GB.",
     kVolumeOrderFlags},
    {"volume-options", "List all options for ordering a block storage",
     "${COMMAND_NAME} sk block volume-options\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk block volume-options\n"
     "   This command lists all options for creating a block volume, including storage type, "
     "volume size, OS type, IOPS, tier level, datacenter, and snapshot size.",
     {}},
};

}  // namespace

// This is the only way to the rows from outside, since the tables have internal linkage. The span
// copies nothing and stays valid for the whole run, because the array it points to has static
// storage. Its length is taken from the array, so adding or removing a row needs no count to be
// updated. Callers see the rows in the order written above, and that order is part of the result.
// As the tables are constexpr, they are complete before any dynamic initialization, and the
// function can be called from another file's static initializers.
std::span<const CommandRow> BlockCommands() { return kRows; }

}  // namespace zt::infra_plugin::metadata
