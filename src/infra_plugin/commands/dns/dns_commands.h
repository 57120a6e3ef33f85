// The "sk dns" commands: their list in help order (command_rows.cpp) and each one's
// definition, class and Run in the file named after it (record-add: record_add.cpp); what
// they share is dns_command.h.
#pragma once

#include <span>

#include "infra_plugin/commands/kit/command.h"

namespace zt::infra_plugin::commands::dns {

// The commands in help order.
std::span<const kit::CommandDefinition* const> Commands();

}  // namespace zt::infra_plugin::commands::dns
