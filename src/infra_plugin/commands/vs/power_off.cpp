// "sk vs power-off": powers one server off, hard or soft, after a yes.
#include "infra_plugin/commands/vs/vs_command.h"

namespace zt::infra_plugin::commands::vs {
namespace {

// Supplies the texts and the manager call for powering a server off; RunStateCommand reads the id,
// refuses --hard together with --soft, asks, and reports.
class PowerOff final : public VsCommand {
 public:
  using VsCommand::VsCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

constexpr kit::FlagDefinition kPowerOffFlags[] = {
    {kBool, "hard", "Perform a hard shutdown"},
    {kBool, "soft", "Perform a soft shutdown"},
    kit::kForceFlag,
};

}  // namespace

extern constexpr kit::CommandDefinition kPowerOff = {
    .Name = "power-off",
    .Description = "Power off an active virtual server instance",
    .Usage =
        "${COMMAND_NAME} sk vs power-off IDENTIFIER [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk vs power-off --soft 12345678\n"
        "   This command performs a soft power off for virtual server instance with ID of "
        "12345678.",
    .Flags = kPowerOffFlags,
    .Run = &kit::Run<PowerOff>,
};

Status PowerOff::Run(cmdline::Context& context) {
  // The closing true switches on the refusal of --hard with --soft, which is checked before the
  // question is put.
  static constexpr StateTexts kTexts{
      "This will power off virtual server instance: {{.VsId}}. Continue?",
      "Virtual server instance: {{.VsId}} was power off.",
      "Failed to power off virtual server instance: {{.VsID}}.\n", true};
  // Runs after that check, so at most one of the two flags is true; with neither given both go on
  // as false. Soft comes before hard, and as both are bools a swap would still compile.
  return RunStateCommand(UI, context, kTexts, [&](std::int64_t id) {
    return VirtualServerManager.PowerOffInstance(id, context.Bool("soft"), context.Bool("hard"));
  });
}

}  // namespace zt::infra_plugin::commands::vs
