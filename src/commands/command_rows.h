// The core command table's rows are the commands' definitions (commands/command.h), listed
// once, in table order, in commands/command_rows.cpp.
#pragma once

#include <vector>

#include "commands/command.h"

namespace zt::commands {

using CommandRows = std::vector<const CommandDefinition*>;

// Every row, in table order: the order of look-ups and of every help listing.
CommandRows CoreRows();

}  // namespace zt::commands
