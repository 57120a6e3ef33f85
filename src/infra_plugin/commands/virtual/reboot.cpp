/*
 * Reboots one virtual server through RunStateCommand. The closing true in the texts has --hard
 * combined with --soft refused before the question is asked, so RebootInstance gets at most one of
 * them.
 */
#include "infra_plugin/commands/virtual/state_commands.h"

namespace zt::infra_plugin::commands::virtual_server {

Status RebootCommand::Run(cmdline::Context& context) {
  static constexpr StateTexts kTexts{
      "This will reboot virtual server instance: {{.VsId}}. Continue?",
      "Virtual server instance: {{.VsId}} was rebooted.",
      "Failed to reboot virtual server instance: {{.VsID}}.\n", true};
  return RunStateCommand(UI, context, kTexts, [&](std::int64_t id) {
    return VirtualServerManager.RebootInstance(id, context.Bool("soft"), context.Bool("hard"));
  });
}

}  // namespace zt::infra_plugin::commands::virtual_server
