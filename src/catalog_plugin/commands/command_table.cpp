/*
 * Pairs each command name with the factory that makes it, and turns the pairs into command
 * objects. MakeCommands walks the table from top to bottom, so the order of the rows is the order
 * of the objects it returns.
 */
#include "catalog_plugin/commands/command_table.h"

#include "catalog_plugin/commands/entry.h"
#include "catalog_plugin/commands/entry_copy.h"
#include "catalog_plugin/commands/entry_create.h"
#include "catalog_plugin/commands/entry_delete.h"
#include "catalog_plugin/commands/entry_update.h"
#include "catalog_plugin/commands/entry_visibility.h"
#include "catalog_plugin/commands/entry_visibility_set.h"
#include "catalog_plugin/commands/locations.h"
#include "catalog_plugin/commands/search.h"
#include "catalog_plugin/commands/service.h"
#include "catalog_plugin/commands/service_marketplace.h"

namespace zt::catalog_plugin::commands {

const std::vector<CommandRow>& CommandTable() {
  // Built on the first call and shared by later ones, so the returned reference stays valid for
  // callers to keep.
  static const std::vector<CommandRow> table = {
      {"search", NewSearch},
      {"entry", NewEntry},
      {"entry-create", NewEntryCreate},
      {"entry-update", NewEntryUpdate},
      {"entry-visibility", NewEntryVisibility},
      {"entry-visibility-set", NewEntryVisibilitySet},
      {"entry-delete", NewEntryDelete},
      {"service-marketplace", NewMarketplace},
      {"service", NewService},
      {"locations", NewGetLocations},
      {"entry-copy", NewEntryCopy},
  };
  return table;
}

std::vector<std::unique_ptr<command::Command>> MakeCommands() {
  std::vector<std::unique_ptr<command::Command>> made;
  for (const auto& row : CommandTable()) {
    // A skipped row leaves no gap, so positions in the result need not match positions in the
    // table.
    if (row.make != nullptr) made.push_back(row.make());
  }
  return made;
}

}  // namespace zt::catalog_plugin::commands
