#include "infra_plugin/commands/hardware/hardware_commands.h"

namespace zt::infra_plugin::commands::hardware {

Status ReloadCommand::Run(cmdline::Context& context) {
  static constexpr ServerActionTexts kTexts{
      "This will reload operating system for hardware server: {{.ID}}. Continue?",
      "Started to reload operating system for hardware server: {{.ID}}.",
      "Failed to reload operating system for hardware server: {{.ID}}.\n"};
  return RunServerAction(UI, context, kTexts, [&](std::int64_t id) {
    std::vector<int> keys = context.IntList("key");
    return HardwareManager.Reload(id, context.String("postinstall"),
                                  std::vector<std::int64_t>(keys.begin(), keys.end()),
                                  context.Bool("upgrade-bios"), context.Bool("upgrade-firmware"));
  });
}

}  // namespace zt::infra_plugin::commands::hardware
