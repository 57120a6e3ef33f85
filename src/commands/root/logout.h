// "logout": forgets the tokens and the targets; the endpoint and the settings stay.
#pragma once

#include <memory>

#include "commands/command.h"

namespace zt::commands {
class SharedServices;
}

namespace zt::commands::root {

extern const CommandDefinition kLogout;

}  // namespace zt::commands::root
