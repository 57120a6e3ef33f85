// "config": changes one user-level setting per run (the first flag given, in a fixed
// order), or lists them.
#pragma once

#include <memory>

#include "commands/command.h"

namespace zt::commands {
class SharedServices;
}

namespace zt::commands::root {

extern const CommandDefinition kConfig;

}  // namespace zt::commands::root
