#include "cmdline/app.h"
#include "infra_plugin/commands/hardware/hardware_commands.h"
#include "infra_plugin/i18n/i18n.h"

namespace zt::infra_plugin::commands::hardware {

Status RebootCommand::Run(cmdline::Context& context) {
  static constexpr ServerActionTexts kTexts{
      "This will reboot hardware server: {{.ID}}. Continue?",
      "Hardware server: {{.ID}} was rebooted.",
      "Failed to reboot hardware server: {{.ID}}.\n"};
  bool hard = context.Bool("hard");
  bool soft = context.Bool("soft");
  // Refused before the question, but only once the id has been read.
  if (hard && soft && HardwareIdArgument(context)) {
    return Fail(cmdline::NewExitError(
        i18n::T("Incorrect Usage: Can only specify either --hard or --soft."), 1));
  }
  return RunServerAction(UI, context, kTexts,
                         [&](std::int64_t id) { return HardwareManager.Reboot(id, hard, soft); });
}

}  // namespace zt::infra_plugin::commands::hardware
