#include "catalog_plugin/commands/command_rows.h"

namespace zt::catalog_plugin::commands {
namespace {

// The one ordered list of the catalog commands: a new command's definition is declared in
// the header and placed here, and the metadata, the help and the command line follow.
// clang-format off
constexpr const CommandDefinition* kTable[] = {
    &kSearch,
    &kEntry,
    &kEntryCreate,
    &kEntryUpdate,
    &kEntryVisibility,
    &kEntryVisibilitySet,
    &kEntryDelete,
    &kServiceMarketplace,
    &kService,
    &kLocations,
    &kEntryCopy,
};
// clang-format on

}  // namespace

std::span<const CommandDefinition* const> CommandTable() { return kTable; }

}  // namespace zt::catalog_plugin::commands
