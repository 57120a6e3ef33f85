// "cf help" (alias "cf h"): hands "help" and every word after it to the Cloud Foundry
// tool, with no argument or requirement check.
#pragma once

#include <memory>

#include "commands/command.h"

namespace zt::commands {
class SharedServices;
}

namespace zt::commands::cf {

extern const CommandDefinition kHelp;

}  // namespace zt::commands::cf
