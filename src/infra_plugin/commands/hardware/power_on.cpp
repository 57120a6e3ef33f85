// "sk hardware power-on": powers one server on.
#include "infra_plugin/commands/hardware/hardware_command.h"

namespace zt::infra_plugin::commands::hardware {
namespace {

class PowerOn final : public HardwareCommand {
 public:
  using HardwareCommand::HardwareCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

// No flags are given here, not even the force flag, because there is no question for it to skip.
extern constexpr kit::CommandDefinition kPowerOn = {
    .Name = "power-on",
    .Description = "Power on a server",
    .Usage = "${COMMAND_NAME} sk hardware power-on IDENTIFIER",
    .Run = &kit::Run<PowerOn>,
};

Status PowerOn::Run(cmdline::Context& context) {
  // The empty first text stands where the other server actions put their question. It has to stay
  // as a placeholder: dropping it would shift the success text into the question's position.
  static constexpr ServerActionTexts kTexts{"", "Hardware server: {{.ID}} is power on.",
                                            "Failed to power on hardware server: {{.ID}}.\n"};
  return RunServerAction(UI, context, kTexts,
                         [&](std::int64_t id) { return HardwareManager.PowerOn(id); });
}

}  // namespace zt::infra_plugin::commands::hardware
