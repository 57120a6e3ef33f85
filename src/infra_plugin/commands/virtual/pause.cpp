/*
 * Pauses one virtual server: Run supplies the texts and a one-call lambda, and RunStateCommand
 * checks the id, asks unless forced and reports the outcome.
 */
#include "infra_plugin/commands/virtual/state_commands.h"

namespace zt::infra_plugin::commands::virtual_server {

Status PauseCommand::Run(cmdline::Context& context) {
  static constexpr StateTexts kTexts{
      "This will pause virtual server instance: {{.VsId}}. Continue?",
      "Virtual server instance: {{.VsId}} was paused.",
      "Failed to pause virtual server instance: {{.VsID}}.\n"};
  return RunStateCommand(UI, context, kTexts, [&](std::int64_t id) {
    return VirtualServerManager.PauseInstance(id);
  });
}

}  // namespace zt::infra_plugin::commands::virtual_server
