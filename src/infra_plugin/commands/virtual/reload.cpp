/*
 * Reloads the operating system of one virtual server through RunStateCommand, passing on the
 * post-install, key and image flags. Success means only that the reload was started, which is why
 * the closing text points the user to the ready command.
 */
#include "infra_plugin/commands/virtual/state_commands.h"

namespace zt::infra_plugin::commands::virtual_server {

Status ReloadCommand::Run(cmdline::Context& context) {
  static constexpr StateTexts kTexts{
      "This will reload operating system of virtual server instance: {{.VsId}} and cannot be "
      "undone. Continue?",
      "System reloading for virtual server instance: {{.VsId}} is in progress. Run "
      "'{{.CommandName}} sk vs ready {{.VsId}}' to check whether it is ready later on.",
      "Failed to reload virtual server instance: {{.VsID}}.\n"};
  return RunStateCommand(UI, context, kTexts, [&](std::int64_t id) {
    return VirtualServerManager.ReloadInstance(id, context.String("postinstall"),
                                               context.IntList("key"), context.Int("image"));
  });
}

}  // namespace zt::infra_plugin::commands::virtual_server
