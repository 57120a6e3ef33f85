// "target": shows the session's target and changes its region, account, resource group,
// organisation and space, in that fixed order whatever the order of the flags.
#pragma once

#include <memory>

#include "commands/command.h"

namespace zt::commands {
class SharedServices;
}

namespace zt::commands::root {

class Target;

extern const CommandDefinition kTarget;

// A targeting record over the run's repositories, refresher and CLI information.
Target MakeTarget(SharedServices& services);

}  // namespace zt::commands::root
