// "logout": forgets the tokens and the targets; the endpoint and the settings stay.
#pragma once

#include <memory>

#include "commands/command.h"

namespace zt::commands {
class SharedServices;
}

namespace zt::commands::root {

std::unique_ptr<Command> NewLogoutCommand(SharedServices& services);

}  // namespace zt::commands::root
