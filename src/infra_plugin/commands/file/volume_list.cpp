// "sk file volume-list", run by the steps it shares with "sk block"
// (commands/storage/volume_list.cpp).
#include "infra_plugin/commands/file/file_commands.h"
#include "infra_plugin/commands/storage/storage_command.h"

namespace zt::infra_plugin::commands::file {
namespace {

using enum cmdline::FlagKind;

// Where a name holds a comma, the short form comes first and the long one after it, so
// "d,datacenter" answers to both -d and --datacenter. The order ID is kInt64 so that it can hold a
// 64-bit ID. The help offers active_transactions for sortby but not for columns, so the two lists
// of names are not interchangeable.
constexpr kit::FlagDefinition kVolumeListFlags[] = {
    {kString, "u,username", "Filter by volume username"},
    {kString, "d,datacenter", "Filter by datacenter shortname"},
    {kString, "t,storage-type",
     "Filter by type of storage volume, options are: performance,endurance"},
    {kInt64, "o,order", "Filter by ID of the order that purchased the file storage"},
    {kString, "sortby",
     "Column to sort by, options are: "
     "id,username,datacenter,storage_type,capacity_gb,bytes_used,ip_addr,active_transactions,"
     "mount_addr"},
    {kStringList, "columns",
     "Columns to display, options are: "
     "id,username,datacenter,storage_type,capacity_gb,bytes_used,ip_addr,mount_addr"},
};

}  // namespace

// The usage example combines two filters with a sort key: -d and -t narrow the rows, and sortby
// then orders what is left by capacity.
extern constexpr kit::CommandDefinition kVolumeList = {
    .Name = "volume-list",
    .Description = "List file storage",
    .Usage =
        "${COMMAND_NAME} sk file volume-list [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk file volume-list -d dal09 -t endurance --sortby capacity_gb\n"
        "   This command lists all endurance volumes on current account that are located at dal09, "
        "and sorts them by capacity.",
    .Flags = kVolumeListFlags,
    .Run = &kit::Run<storage::StorageCommand<kFileNamespace, storage::RunVolumeList>>,
};

}  // namespace zt::infra_plugin::commands::file
