// "info": what the targeted endpoint reports about itself and about the CLI releases.
#pragma once

#include <memory>

#include "commands/command.h"

namespace zt::commands {
class SharedServices;
}

namespace zt::commands::root {

std::unique_ptr<Command> NewInfoCommand(SharedServices& services);

}  // namespace zt::commands::root
