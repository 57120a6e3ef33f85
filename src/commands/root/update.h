// "update": compares the CLI's version with the latest published one and starts the
// self-updater when it is older.
#pragma once

#include <memory>

#include "commands/command.h"

namespace zt::commands {
class SharedServices;
}

namespace zt::commands::root {

extern const CommandDefinition kUpdate;

}  // namespace zt::commands::root
