// The "init" command as the dispatcher runs it: the shell's dependency container, the
// UVD authentication repository and the platform account repository over its REST client,
// and a new console UI for InitCommand.
#pragma once

#include "cmdline/context.h"
#include "toolkit/error.h"

namespace zt::sdk::plugin {
class PluginContext;
}
namespace zt::sdk::terminal {
class UI;
}

namespace zt::infra_plugin::commands::sk {

Status RunInitCommand(sdk::plugin::PluginContext& context, sdk::terminal::UI& ui,
                      cmdline::Context& parsed);

}  // namespace zt::infra_plugin::commands::sk
