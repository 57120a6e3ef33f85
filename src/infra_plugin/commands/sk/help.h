// "sk help": the list of the plug-in's top-level commands, the commands of one namespace,
// or the help of one command, with the plug-in's templates.
#pragma once

#include "cmdline/context.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}
namespace zt::sdk::plugin {
class PluginContext;
}

namespace zt::infra_plugin::commands::sk {

class HelpCommand {
 public:
  HelpCommand(sdk::terminal::UI& ui, sdk::plugin::PluginContext& context)
      : UI(ui), Context(context) {}

  // Words that name no command: "'<words>' is not a registered command. See '<app> help'.",
  // exit code 1.
  Status Run(cmdline::Context& context);

  sdk::terminal::UI& UI;
  sdk::plugin::PluginContext& Context;
};

}  // namespace zt::infra_plugin::commands::sk
