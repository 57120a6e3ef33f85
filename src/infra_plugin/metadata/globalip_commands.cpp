// The rows of "sk globalip", in table order. Their examples indent the command by four
// blanks and its explanation by a tab.
#include "infra_plugin/metadata/rows.h"

namespace zt::infra_plugin::metadata {
namespace globalip_rows {

using enum FlagKind;

constexpr FlagRow kForceOnly[] = {kForceFlag};

constexpr FlagRow kCreateFlags[] = {
    {kBool, "v6", "Order a IPv6 IP address"},
    {kBool, "test", "Test order"},
    kForceFlag,
};

// --v6 narrows what is shown here, while in kCreateFlags the same name picks the kind of address
// to order. Only --order takes a value; the other two are bare switches, as in "list --v4".
constexpr FlagRow kListFlags[] = {
    {kBool, "v4", "Display only IPv4"},
    {kBool, "v6", "Display only IPv6"},
    {kInt, "order", "Filter by the ID of order that purchased this IP address"},
};

constexpr CommandRow kRows[] = {
    {"create", "Create a global IP",
     "${COMMAND_NAME} sk globalip create [OPTIONS]\n\nEXAMPLE:\n"
     "    ${COMMAND_NAME} sk globalip create --v6\n"
     "\tThis command creates an IPv6 address.",
     kCreateFlags},
    {"assign", "Assign a global IP to a target router or device",
     "${COMMAND_NAME} sk globalip assign IDENTIFIER TARGET\n\nEXAMPLE:\n"
     "    ${COMMAND_NAME} sk globalip assign 12345678 192.0.2.20\n"
     "\tThis command assigns IP address with ID 12345678 to a target device whose IP address "
     "is 192.0.2.20.",
     {}},
    {"cancel", "Cancel a global IP",
     "${COMMAND_NAME} sk globalip cancel IDENTIFIER [OPTIONS]\n\nEXAMPLE:\n"
     "    ${COMMAND_NAME} sk globalip cancel 12345678\n"
     "\tThis command cancels IP address with ID 12345678.",
     kForceOnly},
    {"list", "List all global IPs on your account",
     "${COMMAND_NAME} sk globalip list [OPTIONS]\n\nEXAMPLE:\n"
     "    ${COMMAND_NAME} sk globalip list --v4\n"
     "\tThis command lists IPv4 global IP addresses on the current account.",
     kListFlags},
    {"unassign", "Unassign a global IP from a target router or device",
     "${COMMAND_NAME} sk globalip unassign IDENTIFIER\n\nEXAMPLE:\n"
     "    ${COMMAND_NAME} sk globalip unassign 12345678\n"
     "\tThis command unassigns IP address with ID 12345678 from the target device.",
     {}},
};

}  // namespace globalip_rows

// The span points into kRows, which lives for the whole run, so callers may keep it. Its length
// comes from the array's type.
std::span<const CommandRow> GlobalIPCommands() { return globalip_rows::kRows; }

}  // namespace zt::infra_plugin::metadata
