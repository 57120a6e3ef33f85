// The hidden certificate commands of the "security" namespace.
#pragma once

#include <memory>

#include "commands/command.h"

namespace zt::commands {
class SharedServices;
}

namespace zt::commands::security {

std::unique_ptr<Command> NewCertCommand(SharedServices& services);
std::unique_ptr<Command> NewCertAddCommand(SharedServices& services);
std::unique_ptr<Command> NewCertRemoveCommand(SharedServices& services);

}  // namespace zt::commands::security
