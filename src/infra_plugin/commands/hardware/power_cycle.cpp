#include "infra_plugin/commands/hardware/hardware_commands.h"

namespace zt::infra_plugin::commands::hardware {

Status PowerCycleCommand::Run(cmdline::Context& context) {
  static constexpr ServerActionTexts kTexts{
      "This will power cycle hardware server: {{.ID}}. Continue?",
      "Hardware server: {{.ID}} was power cycle.",
      "Failed to power cycle hardware server: {{.ID}}.\n"};
  return RunServerAction(UI, context, kTexts,
                         [&](std::int64_t id) { return HardwareManager.PowerCycle(id); });
}

}  // namespace zt::infra_plugin::commands::hardware
