#include "infra_plugin/commands/hardware/hardware_commands.h"

namespace zt::infra_plugin::commands::hardware {

Status PowerOnCommand::Run(cmdline::Context& context) {
  static constexpr ServerActionTexts kTexts{
      "",
      "Hardware server: {{.ID}} is power on.",
      "Failed to power on hardware server: {{.ID}}.\n"};
  return RunServerAction(UI, context, kTexts,
                         [&](std::int64_t id) { return HardwareManager.PowerOn(id); });
}

}  // namespace zt::infra_plugin::commands::hardware
