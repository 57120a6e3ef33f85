// catalog entry-create: a new entry from a JSON object given in-line or in a file.
#pragma once

#include <memory>

#include "catalog_plugin/command/command.h"

namespace zt::catalog_plugin::commands {

std::unique_ptr<command::Command> NewEntryCreate();

}  // namespace zt::catalog_plugin::commands
