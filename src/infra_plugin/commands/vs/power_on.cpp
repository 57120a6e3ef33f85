// "sk vs power-on": powers one server on after a yes.
#include "infra_plugin/commands/vs/vs_command.h"

namespace zt::infra_plugin::commands::vs {
namespace {

// Supplies the message ids and the manager call for powering a server on; the id, the question and
// the report are handled by RunStateCommand.
class PowerOn final : public VsCommand {
 public:
  using VsCommand::VsCommand;
  Status Run(cmdline::Context& context);
};

constexpr kit::FlagDefinition kPowerOnFlags[] = {kit::kForceFlag};

}  // namespace

extern constexpr kit::CommandDefinition kPowerOn = {
    .Name = "power-on",
    .Description = "Power on a virtual server instance",
    .Usage =
        "${COMMAND_NAME} sk vs power-on IDENTIFIER [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk vs power-on 12345678\n"
        "   This command performs a power on for virtual server instance with ID of 12345678.",
    .Flags = kPowerOnFlags,
    .Run = &kit::Run<PowerOn>,
};

Status PowerOn::Run(cmdline::Context& context) {
  // The refusal of --hard with --soft stays off by default, since neither flag is declared above.
  static constexpr StateTexts kTexts{
      "This will power on virtual server instance: {{.VsId}}. Continue?",
      "Virtual server instance: {{.VsId}} was power on.",
      "Failed to power on virtual server instance: {{.VsID}}.\n"};
  // The lambda is called only once the question is answered with yes or skipped by force; a
  // failure it returns is appended to the third text and ends with exit code 2.
  return RunStateCommand(UI, context, kTexts,
                         [&](std::int64_t id) { return VirtualServerManager.PowerOnInstance(id); });
}

}  // namespace zt::infra_plugin::commands::vs
