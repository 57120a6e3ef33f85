// "sk vs rescue": reboots one server into a rescue image after a yes.
#include "infra_plugin/commands/vs/vs_command.h"

namespace zt::infra_plugin::commands::vs {
namespace {

// Supplies the message ids and the manager call for booting a server into a rescue image;
// RunStateCommand reads the id, asks, and reports.
class Rescue final : public VsCommand {
 public:
  using VsCommand::VsCommand;
  Status Run(cmdline::Context& context);
};

constexpr kit::FlagDefinition kRescueFlags[] = {kit::kForceFlag};

}  // namespace

extern constexpr kit::CommandDefinition kRescue = {
    .Name = "rescue",
    .Description = "Reboot a virtual server instance into a rescue image",
    .Usage =
        "${COMMAND_NAME} sk vs rescue IDENTIFIER [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk vs rescue 12345678\n"
        "   This command reboots virtual server instance with ID of 12345678 into a rescue image.",
    .Flags = kRescueFlags,
    .Run = &kit::Run<Rescue>,
};

Status Rescue::Run(cmdline::Context& context) {
  // The question and the success text speak of a reboot, which is how the rescue image is entered;
  // only the failure text names the rescue.
  static constexpr StateTexts kTexts{
      "This will reboot virtual server instance: {{.VsId}}. Continue?",
      "Virtual server instance: {{.VsId}} was rebooted.",
      "Failed to rescue virtual server instance: {{.VsID}}.\n"};
  // Captures by reference, which holds because RunStateCommand calls it before returning and does
  // not keep it.
  return RunStateCommand(UI, context, kTexts,
                         [&](std::int64_t id) { return VirtualServerManager.RescueInstance(id); });
}

}  // namespace zt::infra_plugin::commands::vs
