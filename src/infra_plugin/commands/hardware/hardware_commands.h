// The "sk hardware" commands: their list in help order (command_rows.cpp) and each one's
// definition, class and Run in the file named after it (power-cycle: power_cycle.cpp); what
// they share is hardware_command.h.
#pragma once

#include <span>

#include "infra_plugin/commands/kit/command.h"

namespace zt::infra_plugin::commands::hardware {

// The commands in help order.
std::span<const kit::CommandDefinition* const> Commands();

}  // namespace zt::infra_plugin::commands::hardware
