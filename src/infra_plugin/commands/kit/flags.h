// How every sk command reads whether a flag is given: a switch by its value, so that
// "--force=false" or "--immediate=false" means what it says, any other flag by its presence.
#pragma once

#include <string_view>

#include "cmdline/context.h"

namespace zt::infra_plugin::commands::kit {

// A boolean flag: its value (absent is false). Any other flag: whether it was given under
// either of its names, an empty value included. A name the command does not declare: false.
bool Given(const cmdline::Context& context, std::string_view name);

}  // namespace zt::infra_plugin::commands::kit
