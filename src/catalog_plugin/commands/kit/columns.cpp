#include "catalog_plugin/commands/kit/columns.h"

#include "catalog_plugin/i18n/i18n.h"
#include "cmdline/context.h"
#include "sdk/terminal/color.h"
#include "toolkit/text.h"

namespace zt::catalog_plugin::commands::kit {

Result<ColumnSet> getColumns(cmdline::Context& line) {
  ColumnSet columns;
  if (!line.IsSet("col")) return columns;
  // Cut at every comma, untrimmed: an empty piece is a name too, and no column's.
  for (auto& piece : toolkit::Split(line.String("col"), ",")) {
    if (!Contains(kValidColumns, piece)) {
      return Fail(
          i18n::T("Unsupported column {{.InvalidColumn}}. The valid inputs are: {{range "
                  ".ValidColumns}}{{.}} {{end}}",
                  {{"InvalidColumn", sdk::terminal::EntityNameColor(piece)},
                   {"ValidColumns", Texts(kValidColumns)}}));
    }
    columns.insert(std::move(piece));
  }
  return columns;
}

}  // namespace zt::catalog_plugin::commands::kit
