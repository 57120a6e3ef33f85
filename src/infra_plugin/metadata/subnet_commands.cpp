// The rows of "sk subnet", in table order.
#include "infra_plugin/metadata/rows.h"

namespace zt::infra_plugin::metadata {
namespace subnet_rows {

using enum FlagKind;

// A command takes its flags as a list, so even the single shared row needs an array.
constexpr FlagRow kForceOnly[] = {kForceFlag};

// Both names in "v6,ipv6" are longer than one letter, so neither is a one-letter option; the list
// example types the matching switch as --v4.
constexpr FlagRow kCreateFlags[] = {
    {kBool, "v6,ipv6", "Order IPv6 Addresses"},
    {kBool, "test", "Do not order the subnet; just get a quote"},
    kForceFlag,
};

// Both switches take something away: with neither given, the output covers virtual servers and
// hardware.
constexpr FlagRow kDetailFlags[] = {
    {kBool, "no-vs", "Hide virtual server listing"},
    {kBool, "no-hardware", "Hide hardware listing"},
};

// v4 and v6 are separate switches, and the rows declare no link between them. The order ID is an
// integer flag, while identifier is a string.
constexpr FlagRow kListFlags[] = {
    {kString, "sortby",
     "Column to sort by. Options are: "
     "id,identifier,type,network_space,datacenter,vlan_id,IPs,hardware,vs."},
    {kString, "d,datacenter", "Filter by datacenter shortname"},
    {kString, "identifier", "Filter by network identifier"},
    {kString, "t,subnet-type", "Filter by subnet type"},
    {kString, "network-space", "Filter by network space"},
    {kBool, "v4,ipv4", "Display only IPv4 subnets"},
    {kBool, "v6,ipv6", "Display only IPv6 subnets"},
    {kInt, "order", "Filter by the ID of order that purchased the subnets"},
};

// A row gives name, description, usage and flags, and {} stands for no flags, as in lookup.
// Adjacent string literals join with nothing between them, so a sentence split over two lines has
// to carry its own space. The quantities are help text: the 16 of the create example is in the
// public IPv4 list, while 64 is listed for IPv4 on private subnets alone.
constexpr CommandRow kRows[] = {
    {"cancel", "Cancel a subnet",
     "${COMMAND_NAME} sk subnet cancel IDENTIFIER [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk subnet cancel 12345678 -f\n"
     "   This command cancels subnet with ID 12345678 without asking for confirmation.",
     kForceOnly},
    {"create", "Add a new subnet to your account",
     "${COMMAND_NAME} sk subnet create NETWORK QUANTITY VLAN_ID [OPTIONS]\n"
     "\t\n"
     "\tAdd a new subnet to your account. Valid quantities vary by type.\n"
     "\t\n"
     "\tType    - Valid Quantities (IPv4)\n"
     "  \tpublic  - 4, 8, 16, 32\n"
     "  \tprivate - 4, 8, 16, 32, 64\n"
     "\n"
     "  \tType    - Valid Quantities (IPv6)\n"
     "\tpublic  - 64\n"
     "\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk subnet create public 16 567\n"
     "   This command creates a public subnet with 16 IPv4 addresses and places it on VLAN "
     "with ID 567.",
     kCreateFlags},
    {"detail", "Get details of a subnet",
     "${COMMAND_NAME} sk subnet detail IDENTIFIER [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk subnet detail 12345678\n"
     "   This command shows detailed information about subnet with ID 12345678, including "
     "virtual servers and hardware servers information.",
     kDetailFlags},
    {"list", "List all subnets on your account",
     "${COMMAND_NAME} sk subnet list [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk subnet list -d dal09 -t PRIMARY --network-space PUBLIC --v4\n"
     "   This command lists IPv4 subnets on the current account filtering by datacenter equals "
     "to dal09, subnet type equals to PRIMARY, and network space equals to PUBLIC.",
     kListFlags},
    {"lookup", "Find an IP address and display its subnet and device information",
     "${COMMAND_NAME} sk subnet lookup IP_ADDRESS\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk subnet lookup 192.0.2.10\n"
     "   This command finds the IP address record with IP address 192.0.2.10 and displays "
     "its subnet and device information.",
     {}},
};

}  // namespace subnet_rows

// The span points into a constexpr array with static storage, so it stays valid for the whole
// process and copies no rows.
std::span<const CommandRow> SubnetCommands() { return subnet_rows::kRows; }

}  // namespace zt::infra_plugin::metadata
