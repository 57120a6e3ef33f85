#include <algorithm>
#include <iterator>

#include "commands/command_row.h"

namespace zt::commands {

CommandRows CoreRows() {
  CommandRows rows;
  for (CommandRows (*area)() :
       {root::Rows, account::Rows, app::Rows, billing::Rows, catalog::Rows, cf::Rows, iam::Rows,
        network::Rows, plugin::Rows, resource::Rows, security::Rows, service::Rows}) {
    CommandRows own = area();
    rows.insert(rows.end(), std::make_move_iterator(own.begin()),
                std::make_move_iterator(own.end()));
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const CommandRow& a, const CommandRow& b) { return a.position < b.position; });
  return rows;
}

}  // namespace zt::commands
