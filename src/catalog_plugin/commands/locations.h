// catalog locations: the geographies with the regions, zones and data centers below them,
// as a tree, as the service's JSON, as "results.csv", or as a flat list of one kind.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalog_plugin/command/command.h"
#include "catalog_plugin/models/entry.h"
#include "catalog_plugin/ui/tree_table/tree_table.h"

namespace zt::catalog_plugin::commands {

std::unique_ptr<command::Command> NewGetLocations();

// Every entry of `kind` in the trees, depth first, each after the matches below it, taken
// without its children, appended to `found`.
std::vector<models::Entry> getKind(std::vector<models::Entry> found,
                                   const std::vector<models::Entry>& entries,
                                   const std::string& kind);
// Name, Kind and ID, with one child node per child entry.
ui::tree_table::Node regionNode(const models::Entry& entry);

}  // namespace zt::catalog_plugin::commands
