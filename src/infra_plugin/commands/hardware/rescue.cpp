#include "infra_plugin/commands/hardware/hardware_commands.h"

namespace zt::infra_plugin::commands::hardware {

Status RescueCommand::Run(cmdline::Context& context) {
  static constexpr ServerActionTexts kTexts{
      "This will reboot hardware server: {{.ID}}. Continue?",
      "Hardware server: {{.ID}} was rebooted to a rescue image.",
      "Failed to rescue hardware server: {{.ID}}.\n"};
  return RunServerAction(UI, context, kTexts,
                         [&](std::int64_t id) { return HardwareManager.Rescure(id); });
}

}  // namespace zt::infra_plugin::commands::hardware
