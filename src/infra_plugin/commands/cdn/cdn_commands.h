// The "sk cdn" commands: their list in help order (command_rows.cpp) and each one's
// definition, class and Run in the file named after it (origin-add: origin_add.cpp); what
// they share is cdn_command.h.
#pragma once

#include <span>

#include "infra_plugin/commands/kit/command.h"

namespace zt::infra_plugin::commands::cdn {

// The commands in help order.
std::span<const kit::CommandDefinition* const> Commands();

}  // namespace zt::infra_plugin::commands::cdn
