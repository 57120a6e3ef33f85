// The "sk globalip" commands: order, route, unroute, list and cancel global IP addresses. Their
// list in help order (command_rows.cpp), each one's definition, class and Run in the file
// named after it; their class is kit/network_command.h.
#pragma once

#include <span>
#include <string_view>

#include "infra_plugin/commands/kit/command.h"

namespace zt::infra_plugin::commands::globalip {

// The commands in help order.
std::span<const kit::CommandDefinition* const> Commands();

// "Incorrect Usage: The globalip ID has to be a positive integer."
inline constexpr std::string_view kIdUsage =
    "Incorrect Usage: The globalip ID has to be a positive integer.";

}  // namespace zt::infra_plugin::commands::globalip
