/*
 * Resumes one paused virtual server through RunStateCommand; a failure of ResumeInstance is
 * appended to the failure text, and the command exits with code 2.
 */
#include "infra_plugin/commands/virtual/state_commands.h"

namespace zt::infra_plugin::commands::virtual_server {

Status ResumeCommand::Run(cmdline::Context& context) {
  static constexpr StateTexts kTexts{
      "This will resume virtual server instance: {{.VsId}}. Continue?",
      "Virtual server instance: {{.VsId}} was resumed.",
      "Failed to resume virtual server instance: {{.VsID}}.\n"};
  return RunStateCommand(UI, context, kTexts, [&](std::int64_t id) {
    return VirtualServerManager.ResumeInstance(id);
  });
}

}  // namespace zt::infra_plugin::commands::virtual_server
