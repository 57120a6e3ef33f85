// "sk hardware rescue": reboots one server into a rescue image after a yes.
#include "infra_plugin/commands/hardware/hardware_command.h"

namespace zt::infra_plugin::commands::hardware {
namespace {

class Rescue final : public HardwareCommand {
 public:
  using HardwareCommand::HardwareCommand;
  Status Run(cmdline::Context& context);
};

// The rescue image cannot be chosen on the command line: the force flag is the only option
// declared.
constexpr kit::FlagDefinition kRescueFlags[] = {kit::kForceFlag};

}  // namespace

// The extern keyword overrides the internal linkage that constexpr implies, which lets other
// source files refer to the definition.
extern constexpr kit::CommandDefinition kRescue = {
    .Name = "rescue",
    .Description = "Reboot server into a rescue image",
    .Usage = "${COMMAND_NAME} sk hardware rescue IDENTIFIER [OPTIONS]",
    .Flags = kRescueFlags,
    .Run = &kit::Run<Rescue>,
};

Status Rescue::Run(cmdline::Context& context) {
  static constexpr ServerActionTexts kTexts{
      "This will reboot hardware server: {{.ID}}. Continue?",
      "Hardware server: {{.ID}} was rebooted to a rescue image.",
      "Failed to rescue hardware server: {{.ID}}.\n"};
  // Only the id goes to the manager. The lambda's result is handed back to RunServerAction, which
  // also holds the texts for either outcome.
  return RunServerAction(UI, context, kTexts,
                         [&](std::int64_t id) { return HardwareManager.Rescure(id); });
}

}  // namespace zt::infra_plugin::commands::hardware
