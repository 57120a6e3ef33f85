// The "sk vlan" commands: order, cancel, show, rename and list VLANs, and the ordering options.
// Their list in help order (command_rows.cpp), each one's definition, class and Run in the file
// named after it; their class is kit/network_command.h.
#pragma once

#include <span>

#include "infra_plugin/commands/kit/command.h"

namespace zt::infra_plugin::commands::vlan {

// The commands in help order.
std::span<const kit::CommandDefinition* const> Commands();

}  // namespace zt::infra_plugin::commands::vlan
