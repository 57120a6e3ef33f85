// "sk hardware update-firmware": updates a server's firmware after a yes.
#include "infra_plugin/commands/hardware/hardware_command.h"

namespace zt::infra_plugin::commands::hardware {
namespace {

class UpdateFirmware final : public HardwareCommand {
 public:
  using HardwareCommand::HardwareCommand;
  Status Run(cmdline::Context& context);
};

constexpr kit::FlagDefinition kUpdateFirmwareFlags[] = {kit::kForceFlag};

}  // namespace

// The function pointer in Run can be formed before UpdateFirmware::Run is defined, since the class
// above already declares it.
extern constexpr kit::CommandDefinition kUpdateFirmware = {
    .Name = "update-firmware",
    .Description = "Update server firmware",
    .Usage = "${COMMAND_NAME} sk hardware update-firmware IDENTIFIER [OPTIONS]",
    .Flags = kUpdateFirmwareFlags,
    .Run = &kit::Run<UpdateFirmware>,
};

Status UpdateFirmware::Run(cmdline::Context& context) {
  // The question warns of the power-off because the update takes the server down. The success text
  // says "Started": the command does not wait for the update to end.
  static constexpr ServerActionTexts kTexts{
      "This will power off hardware server: {{.ID}} and update device firmware. Continue?",
      "Started to update firmware for hardware server: {{.ID}}.",
      "Failed to update firmware for hardware server: {{.ID}}.\n"};
  return RunServerAction(UI, context, kTexts, [&](std::int64_t id) {
    // All four switches are fixed to true, and no option lets the user narrow the update.
    return HardwareManager.UpdateFirmware(id, true, true, true, true);
  });
}

}  // namespace zt::infra_plugin::commands::hardware
