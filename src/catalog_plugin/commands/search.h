// catalog search: entries found by a query text and four filters, shown as a table, written
// to "results.csv", or printed as the service's own JSON.
#pragma once

#include <memory>

#include "catalog_plugin/command/command.h"

namespace zt::catalog_plugin::commands {

std::unique_ptr<command::Command> NewSearch();

}  // namespace zt::catalog_plugin::commands
