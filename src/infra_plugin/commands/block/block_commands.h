// The "sk block" commands: their list in help order (command_rows.cpp) and each one's definition,
// class and Run in the file named after it (volume-list: volume_list.cpp); the commands it
// shares with "sk file" run the steps of commands/storage/ under the namespace's table.
#pragma once

#include <span>

#include "infra_plugin/commands/kit/command.h"
#include "infra_plugin/commands/storage/storage_namespace.h"

namespace zt::infra_plugin::commands::block {

// The block namespace's rules and texts.
extern const storage::StorageNamespace kBlockNamespace;

// The commands in help order.
std::span<const kit::CommandDefinition* const> Commands();

}  // namespace zt::infra_plugin::commands::block
