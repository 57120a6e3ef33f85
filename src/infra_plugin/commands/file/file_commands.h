// The "sk file" commands: their list in help order (command_rows.cpp) and each one's definition,
// class and Run in the file named after it (volume-list: volume_list.cpp); the commands it
// shares with "sk block" run the steps of commands/storage/ under the namespace's table.
#pragma once

#include <span>

#include "infra_plugin/commands/kit/command.h"
#include "infra_plugin/commands/storage/storage_namespace.h"

namespace zt::infra_plugin::commands::file {

// The file namespace's rules and texts.
extern const storage::StorageNamespace kFileNamespace;

// The commands in help order.
std::span<const kit::CommandDefinition* const> Commands();

}  // namespace zt::infra_plugin::commands::file
