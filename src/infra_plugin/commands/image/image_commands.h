// The "sk image" commands: their list in help order (command_rows.cpp) and each one's
// definition, class and Run in the file named after it; what they share is image_command.h.
#pragma once

#include <span>

#include "infra_plugin/commands/kit/command.h"

namespace zt::infra_plugin::commands::image {

// The commands in help order.
std::span<const kit::CommandDefinition* const> Commands();

// "export" and "import": bound under their action keys ("sk image-export") but in no list,
// so no command line reaches them.
std::span<const kit::CommandDefinition* const> UnlistedCommands();

}  // namespace zt::infra_plugin::commands::image
