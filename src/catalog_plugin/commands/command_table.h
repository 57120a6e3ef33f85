// The catalog commands in their fixed order, which is the order of the plug-in metadata and
// of the command line. A row whose command is not built yet has no factory and is left out.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "catalog_plugin/command/command.h"

namespace zt::catalog_plugin::commands {

struct CommandRow {
  std::string_view name;
  std::unique_ptr<command::Command> (*make)() = nullptr;
};

const std::vector<CommandRow>& CommandTable();

// Every row that has a factory, each command made afresh.
std::vector<std::unique_ptr<command::Command>> MakeCommands();

}  // namespace zt::catalog_plugin::commands
