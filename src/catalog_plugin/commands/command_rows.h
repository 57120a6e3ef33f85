// The catalog namespace's commands. The table's order is that of the plug-in metadata, of
// the help and of the command line; each definition lives beside its command's Run.
#pragma once

#include <span>

#include "catalog_plugin/commands/command.h"

namespace zt::catalog_plugin::commands {

extern const CommandDefinition kSearch;
extern const CommandDefinition kEntry;
extern const CommandDefinition kEntryCreate;
extern const CommandDefinition kEntryUpdate;
extern const CommandDefinition kEntryVisibility;
extern const CommandDefinition kEntryVisibilitySet;
extern const CommandDefinition kEntryDelete;
extern const CommandDefinition kServiceMarketplace;
extern const CommandDefinition kService;
extern const CommandDefinition kLocations;
extern const CommandDefinition kEntryCopy;

// Every catalog command's definition, in table order.
std::span<const CommandDefinition* const> CommandTable();

}  // namespace zt::catalog_plugin::commands
