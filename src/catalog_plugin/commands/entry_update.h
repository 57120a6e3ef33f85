// catalog entry-update: replaces an entry's content with a JSON object, as sent.
#pragma once

#include <memory>

#include "catalog_plugin/command/command.h"

namespace zt::catalog_plugin::commands {

std::unique_ptr<command::Command> NewEntryUpdate();

}  // namespace zt::catalog_plugin::commands
