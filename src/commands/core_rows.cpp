/*
 * Gathers the rows of the ten areas into one list and orders it by each definition's Position.
 */
#include <algorithm>

#include "commands/command_row.h"

namespace zt::commands {

CommandRows CoreRows() {
  CommandRows rows;
  rows.reserve(200);
  for (CommandRows (*area)() :
       {root::Rows, account::Rows, app::Rows, billing::Rows, catalog::Rows, cf::Rows, iam::Rows,
        plugin::Rows, resource::Rows, service::Rows}) {
    CommandRows own = area();
    rows.insert(rows.end(), own.begin(), own.end());
  }
  // Stable, so rows of equal Position keep the order of the area list above.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const CommandDefinition* a, const CommandDefinition* b) {
                     return a->Position < b->Position;
                   });
  return rows;
}

}  // namespace zt::commands
