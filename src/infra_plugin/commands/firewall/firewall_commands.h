// The "sk firewall" commands: their list in help order (command_rows.cpp) and each
// one's definition, class and Run in the file named after it; what they share is
// firewall_command.h. No namespace or top-level list names the group, so no command line
// reaches them (metadata::FirewallGroupRecord).
#pragma once

#include <span>

#include "infra_plugin/commands/kit/command.h"

namespace zt::infra_plugin::commands::firewall {

// The commands in help order.
std::span<const kit::CommandDefinition* const> Commands();

}  // namespace zt::infra_plugin::commands::firewall
