// catalog entry: one entry, or its children, as a table or as the service's JSON.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "catalog_plugin/command/command.h"

namespace zt::catalog_plugin::commands {

std::unique_ptr<command::Command> NewEntry();

// ID, Name, Kind, Group, Provider and Tags of one object of the service's JSON. What is
// absent or of another type shows empty ("false" for Group, "Unknown" for Provider).
std::vector<std::string> entryRow(const nlohmann::ordered_json& object);

}  // namespace zt::catalog_plugin::commands
