// "sk hardware power-off": powers one server off after a yes.
#include "infra_plugin/commands/hardware/hardware_command.h"

namespace zt::infra_plugin::commands::hardware {
namespace {

class PowerOff final : public HardwareCommand {
 public:
  using HardwareCommand::HardwareCommand;
  Status Run(cmdline::Context& context);
};

// Run does not look at this flag; it hands the whole context to RunServerAction.
constexpr kit::FlagDefinition kPowerOffFlags[] = {kit::kForceFlag};

}  // namespace

// Without extern, constexpr would imply internal linkage and no other source file could name this
// definition.
extern constexpr kit::CommandDefinition kPowerOff = {
    .Name = "power-off",
    .Description = "Power off an active server",
    .Usage = "${COMMAND_NAME} sk hardware power-off IDENTIFIER",
    .Flags = kPowerOffFlags,
    .Run = &kit::Run<PowerOff>,
};

Status PowerOff::Run(cmdline::Context& context) {
  static constexpr ServerActionTexts kTexts{
      "This will power off hardware server: {{.ID}}. Continue?",
      "Hardware server: {{.ID}} was power off.", "Failed to power off hardware server: {{.ID}}.\n"};
  // The lambda supplies the one step that belongs to this command. It receives the id as a
  // parameter, so Run does no parsing, and it captures this to reach the manager, so it must not
  // outlive the command object.
  return RunServerAction(UI, context, kTexts,
                         [&](std::int64_t id) { return HardwareManager.PowerOff(id); });
}

}  // namespace zt::infra_plugin::commands::hardware
