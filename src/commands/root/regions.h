// "regions": the regions of the targeted endpoint, or without one the public regions.
#pragma once

#include "commands/command.h"

namespace zt::commands::root {

extern const CommandSpec kRegions;
extern const CommandSpec kNetworkRegions;

}  // namespace zt::commands::root
