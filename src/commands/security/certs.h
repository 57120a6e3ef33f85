// The hidden certificate commands of the "security" namespace.
#pragma once

#include <memory>

#include "commands/command.h"

namespace zt::commands {
class SharedServices;
}

namespace zt::commands::security {

extern const CommandSpec kCert;
extern const CommandSpec kCertAdd;
extern const CommandSpec kCertRemove;

}  // namespace zt::commands::security
