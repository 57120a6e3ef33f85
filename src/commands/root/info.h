// "info": what the targeted endpoint reports about itself and about the CLI releases.
#pragma once

#include <memory>

#include "commands/command.h"

namespace zt::commands {
class SharedServices;
}

namespace zt::commands::root {

extern const CommandDefinition kInfo;

}  // namespace zt::commands::root
