// The "sk loadbal" commands: their list in help order (command_rows.cpp) and each one's
// definition, class and Run in the file named after it (group-add: group_add.cpp); what they
// share is loadbal_command.h.
#pragma once

#include <span>

#include "infra_plugin/commands/kit/command.h"

namespace zt::infra_plugin::commands::loadbal {

// The commands in help order.
std::span<const kit::CommandDefinition* const> Commands();

}  // namespace zt::infra_plugin::commands::loadbal
