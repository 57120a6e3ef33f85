/*
 * Powers off one virtual server through RunStateCommand. The true at the end of the texts makes
 * --hard together with --soft a usage error, so PowerOffInstance never receives both as true.
 */
#include "infra_plugin/commands/virtual/state_commands.h"

namespace zt::infra_plugin::commands::virtual_server {

Status PowerOffCommand::Run(cmdline::Context& context) {
  static constexpr StateTexts kTexts{
      "This will power off virtual server instance: {{.VsId}}. Continue?",
      "Virtual server instance: {{.VsId}} was power off.",
      "Failed to power off virtual server instance: {{.VsID}}.\n", true};
  return RunStateCommand(UI, context, kTexts, [&](std::int64_t id) {
    return VirtualServerManager.PowerOffInstance(id, context.Bool("soft"), context.Bool("hard"));
  });
}

}  // namespace zt::infra_plugin::commands::virtual_server
