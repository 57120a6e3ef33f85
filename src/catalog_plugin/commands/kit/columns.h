// --col of search and locations: the extra columns of the table or the CSV file.
#pragma once

#include "catalog_plugin/commands/kit/lists.h"
#include "toolkit/error.h"

namespace zt::cmdline {
class Context;
}

namespace zt::catalog_plugin::commands::kit {

// Empty without --col; otherwise every comma-separated piece must be a valid column.
Result<ColumnSet> getColumns(cmdline::Context& line);

}  // namespace zt::catalog_plugin::commands::kit
