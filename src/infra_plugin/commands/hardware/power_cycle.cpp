// "sk hardware power-cycle": power cycles one server after a yes.
#include "infra_plugin/commands/hardware/hardware_command.h"

namespace zt::infra_plugin::commands::hardware {
namespace {

class PowerCycle final : public HardwareCommand {
 public:
  using HardwareCommand::HardwareCommand;
  Status Run(cmdline::Context& context);
};

// The force flag is this command's only option, and Run itself never reads it.
constexpr kit::FlagDefinition kPowerCycleFlags[] = {kit::kForceFlag};

}  // namespace

// A constexpr variable at namespace scope would be private to this source file; extern gives it
// external linkage, so a command list elsewhere can point at it.
extern constexpr kit::CommandDefinition kPowerCycle = {
    .Name = "power-cycle",
    .Description = "Power cycle a server",
    .Usage = "${COMMAND_NAME} sk hardware power-cycle IDENTIFIER",
    .Flags = kPowerCycleFlags,
    .Run = &kit::Run<PowerCycle>,
};

Status PowerCycle::Run(cmdline::Context& context) {
  // The order matters: the question first, then the success text, then the failure text, which
  // alone ends in a newline.
  static constexpr ServerActionTexts kTexts{
      "This will power cycle hardware server: {{.ID}}. Continue?",
      "Hardware server: {{.ID}} was power cycle.",
      "Failed to power cycle hardware server: {{.ID}}.\n"};
  return RunServerAction(UI, context, kTexts,
                         [&](std::int64_t id) { return HardwareManager.PowerCycle(id); });
}

}  // namespace zt::infra_plugin::commands::hardware
