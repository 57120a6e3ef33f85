// catalog service: one service found by ID or by name, with its properties, its
// description in the user's language and the tree of its plans and deployments.
#pragma once

#include <memory>
#include <string>

#include "catalog_plugin/command/command.h"
#include "catalog_plugin/models/entry.h"
#include "catalog_plugin/ui/tree_table/tree_table.h"

namespace zt::catalog_plugin::commands {

std::unique_ptr<command::Command> NewService();

// The description language of a locale such as "zh_Hans"; "en" for any other.
std::string getLanguage(const std::string& locale);
// Name, kind, ID, location and the target (what follows the TargetCRN's last ":").
ui::tree_table::Node serviceChildNode(const models::Entry& entry);

}  // namespace zt::catalog_plugin::commands
