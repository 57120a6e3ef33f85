// The rows of "sk vlan", in table order.
#include "infra_plugin/metadata/rows.h"

namespace zt::infra_plugin::metadata {
namespace vlan_rows {

using enum FlagKind;

// This array is distinct from the one of the same name in the subnet rows: constexpr at namespace
// scope gives internal linkage, and vlan_rows keeps the names apart as well.
constexpr FlagRow kForceOnly[] = {kForceFlag};

// The usable counts in the size text are the size less three: 8 - 3 = 5, 16 - 3 = 13 and 32 - 3 =
// 29. The usage examples place a VLAN in two ways, by type and datacenter (-t public -d dal09) or
// by router (-r bcr01a.dal09).
constexpr FlagRow kCreateFlags[] = {
    {kString, "t,vlan-type", "The type of the VLAN, either public or private"},
    {kString, "r,router", "The hostname of the router"},
    {kString, "d,datacenter", "The short name of the datacenter"},
    {kInt, "s,size",
     "The size of the subnets, options are: 8 (5 usable IPs) or 16 (13 usable IPs) or 32 (29 "
     "usable IPs)"},
    {kString, "n,name", "The name of the VLAN"},
    kForceFlag,
};

constexpr FlagRow kDetailFlags[] = {
    {kBool, "no-vs", "Hide virtual server listing"},
    {kBool, "no-hardware", "Hide hardware listing"},
};

// The letter n is the name here and in create, but the VLAN number in list.
constexpr FlagRow kEditFlags[] = {
    {kString, "n,name", "The name of the VLAN"},
};

// The letter n belongs to number, an integer, so name has only its long form: -n 567 filters by
// number, --name myvlan by name.
constexpr FlagRow kListFlags[] = {
    {kString, "sortby",
     "Column to sort by, options are: "
     "id,number,name,firewall,datacenter,hardware,virtual_servers,public_ips"},
    {kString, "d,datacenter", "Filter by datacenter shortname"},
    {kInt, "n,number", "Filter by VLAN number"},
    {kString, "name", "Filter by VLAN name"},
    {kInt, "order", "Filter by ID of the order that purchased the VLAN"},
};

// The order is not alphabetical, as create stands before cancel, so sorting the rows would change
// the table. The flag arrays have to be declared above because the rows refer to them.
// ${COMMAND_NAME} stays in the texts until the command line or the metadata is built, when the CLI
// name takes its place.
constexpr CommandRow kRows[] = {
    {"create", "Create a new VLAN",
     "${COMMAND_NAME} sk vlan create [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk vlan create -t public -d dal09 -s 16 -n myvlan\n"
     "   This command creates a public VLAN located in datacenter dal09 with 16 IP addresses "
     "and named myvlan.\n"
     "   ${COMMAND_NAME} sk vlan create -r bcr01a.dal09 -s 16 -n myvlan\n"
     "   This command creates a VLAN on router bcr01a.dal09 with 16 IP addresses and named "
     "myvlan.",
     kCreateFlags},
    {"cancel", "Cancel a VLAN",
     "${COMMAND_NAME} sk vlan cancel IDENTIFIER [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk vlan cancel 12345678 -f\n"
     "   This command cancels VLAN with ID 12345678 without asking for confirmation.",
     kForceOnly},
    {"detail", "Get details about a VLAN",
     "${COMMAND_NAME} sk vlan detail IDENTIFIER [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk vlan detail 12345678 --no-vs --no-hardware\n"
     "   This command shows details of VLAN with ID 12345678, and not list virtual server and "
     "hardware server.",
     kDetailFlags},
    {"edit", "Edit the details about a VLAN",
     "${COMMAND_NAME} sk vlan edit IDENTIFIER [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk vlan edit 12345678 -n myvlan-rename\n"
     "   This command updates the name of VLAN with ID 12345678 to myvlan-rename.",
     kEditFlags},
    {"list", "List all the VLANs on your account",
     "${COMMAND_NAME} sk vlan list [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk vlan list -d dal09 --sortby number\n"
     "   This command lists all VLANs on current account filtering by datacenter equals to "
     "dal09, and sort them by VLAN number.",
     kListFlags},
    {"options", "List all the options for creating VLAN",
     "${COMMAND_NAME} sk vlan options\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk vlan options\n"
     "   This command lists all options for creating a VLAN, e.g. VLAN type, datacenters, "
     "subnet size and routers.",
     {}},
};

}  // namespace vlan_rows

// The qualifier is needed because this function lies outside vlan_rows. The caller gets a view of
// the rows, not a copy.
std::span<const CommandRow> VlanCommands() { return vlan_rows::kRows; }

}  // namespace zt::infra_plugin::metadata
