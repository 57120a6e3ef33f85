#include "infra_plugin/commands/hardware/hardware_commands.h"

namespace zt::infra_plugin::commands::hardware {

Status UpdateFirmwareCommand::Run(cmdline::Context& context) {
  static constexpr ServerActionTexts kTexts{
      "This will power off hardware server: {{.ID}} and update device firmware. Continue?",
      "Started to update firmware for hardware server: {{.ID}}.",
      "Failed to update firmware for hardware server: {{.ID}}.\n"};
  return RunServerAction(UI, context, kTexts,
                         [&](std::int64_t id) { return HardwareManager.UpdateFirmware(id, true, true, true, true); });
}

}  // namespace zt::infra_plugin::commands::hardware
