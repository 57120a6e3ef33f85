/*
 * Powers on one virtual server through RunStateCommand, which runs the lambda only once the id is
 * valid and the user has agreed or forced it.
 */
#include "infra_plugin/commands/virtual/state_commands.h"

namespace zt::infra_plugin::commands::virtual_server {

Status PowerOnCommand::Run(cmdline::Context& context) {
  static constexpr StateTexts kTexts{
      "This will power on virtual server instance: {{.VsId}}. Continue?",
      "Virtual server instance: {{.VsId}} was power on.",
      "Failed to power on virtual server instance: {{.VsID}}.\n"};
  return RunStateCommand(UI, context, kTexts, [&](std::int64_t id) {
    return VirtualServerManager.PowerOnInstance(id);
  });
}

}  // namespace zt::infra_plugin::commands::virtual_server
