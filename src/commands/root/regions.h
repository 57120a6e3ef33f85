// "regions": the regions of the targeted endpoint, or without one the public regions.
#pragma once

#include "commands/command.h"

namespace zt::commands::root {

extern const CommandDefinition kRegions;
extern const CommandDefinition kNetworkRegions;

}  // namespace zt::commands::root
