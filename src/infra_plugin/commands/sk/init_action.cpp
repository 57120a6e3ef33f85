#include "infra_plugin/commands/sk/init_action.h"

namespace zt::infra_plugin::commands::sk {

Status RunInitCommand(sdk::plugin::PluginContext& context, sdk::terminal::UI& ui,
                      cmdline::Context& parsed) {
  return Fail("not yet");
}

}  // namespace zt::infra_plugin::commands::sk
