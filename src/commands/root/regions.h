// "regions": the regions of the targeted endpoint, or without one the public regions.
#pragma once

#include <memory>

#include "commands/command.h"

namespace zt::commands {
class SharedServices;
}

namespace zt::commands::root {

std::unique_ptr<Command> NewRegionsCommand(SharedServices& services);

}  // namespace zt::commands::root
