/*
 * Starts the rescue of one virtual server through RunStateCommand. The question and success texts
 * match those of the reboot command; only the failure text speaks of a rescue.
 */
#include "infra_plugin/commands/virtual/state_commands.h"

namespace zt::infra_plugin::commands::virtual_server {

Status RescueCommand::Run(cmdline::Context& context) {
  static constexpr StateTexts kTexts{
      "This will reboot virtual server instance: {{.VsId}}. Continue?",
      "Virtual server instance: {{.VsId}} was rebooted.",
      "Failed to rescue virtual server instance: {{.VsID}}.\n"};
  return RunStateCommand(UI, context, kTexts, [&](std::int64_t id) {
    return VirtualServerManager.RescueInstance(id);
  });
}

}  // namespace zt::infra_plugin::commands::virtual_server
