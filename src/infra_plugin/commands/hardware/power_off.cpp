#include "infra_plugin/commands/hardware/hardware_commands.h"

namespace zt::infra_plugin::commands::hardware {

Status PowerOffCommand::Run(cmdline::Context& context) {
  static constexpr ServerActionTexts kTexts{
      "This will power off hardware server: {{.ID}}. Continue?",
      "Hardware server: {{.ID}} was power off.",
      "Failed to power off hardware server: {{.ID}}.\n"};
  return RunServerAction(UI, context, kTexts,
                         [&](std::int64_t id) { return HardwareManager.PowerOff(id); });
}

}  // namespace zt::infra_plugin::commands::hardware
