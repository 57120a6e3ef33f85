// The "sk globalip" commands: order, route, unroute, list and cancel global IP addresses,
// through the network manager.
#pragma once

#include "infra_plugin/commands/network/network_common.h"

namespace zt::infra_plugin::commands::globalip {

ZT_NETWORK_COMMAND(AssignCommand)
ZT_NETWORK_COMMAND(CancelCommand)
ZT_NETWORK_COMMAND(CreateCommand)
ZT_NETWORK_COMMAND(ListCommand)
ZT_NETWORK_COMMAND(UnassignCommand)

// "Incorrect Usage: The globalip ID has to be a positive integer."
inline constexpr std::string_view kIdUsage =
    "Incorrect Usage: The globalip ID has to be a positive integer.";

}  // namespace zt::infra_plugin::commands::globalip
