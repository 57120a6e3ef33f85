// catalog entry-delete: deletes an entry; nothing is asked first.
#pragma once

#include <memory>

#include "catalog_plugin/command/command.h"

namespace zt::catalog_plugin::commands {

std::unique_ptr<command::Command> NewEntryDelete();

}  // namespace zt::catalog_plugin::commands
