// catalog entry-visibility-set: changes who owns an entry, whether it is restricted and
// which accounts it includes or excludes, or replaces its visibility by a JSON record.
#pragma once

#include <memory>

#include "catalog_plugin/command/command.h"

namespace zt::catalog_plugin::commands {

std::unique_ptr<command::Command> NewEntryVisibilitySet();

}  // namespace zt::catalog_plugin::commands
