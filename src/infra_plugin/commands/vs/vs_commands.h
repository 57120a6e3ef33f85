// The "sk vs" commands: their list in help order (command_rows.cpp) and each one's definition,
// class and Run in the file named after it (host-create: host_create.cpp); what they share is
// vs_command.h.
#pragma once

#include <span>

#include "infra_plugin/commands/kit/command.h"

namespace zt::infra_plugin::commands::vs {

// The commands in help order.
std::span<const kit::CommandDefinition* const> Commands();

}  // namespace zt::infra_plugin::commands::vs
