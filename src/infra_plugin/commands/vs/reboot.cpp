// "sk vs reboot": reboots one server, hard or soft, after a yes.
#include "infra_plugin/commands/vs/vs_command.h"

namespace zt::infra_plugin::commands::vs {
namespace {

// Supplies the texts and the manager call for rebooting a server; RunStateCommand reads the id,
// refuses --hard together with --soft, asks, and reports.
class Reboot final : public VsCommand {
 public:
  using VsCommand::VsCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

constexpr kit::FlagDefinition kRebootFlags[] = {
    {kBool, "hard", "Perform a hard reboot"},
    {kBool, "soft", "Perform a soft reboot"},
    kit::kForceFlag,
};

}  // namespace

extern constexpr kit::CommandDefinition kReboot = {
    .Name = "reboot",
    .Description = "Reboot an active virtual server instance",
    .Usage =
        "${COMMAND_NAME} sk vs reboot IDENTIFIER [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk vs reboot --hard 12345678\n"
        "   This command performs a hard reboot for virtual server instance with ID of 12345678.",
    .Flags = kRebootFlags,
    .Run = &kit::Run<Reboot>,
};

Status Reboot::Run(cmdline::Context& context) {
  // The last member, true, turns on the refusal of the two flags together; it ends the run with
  // code 1 before anything is asked.
  static constexpr StateTexts kTexts{
      "This will reboot virtual server instance: {{.VsId}}. Continue?",
      "Virtual server instance: {{.VsId}} was rebooted.",
      "Failed to reboot virtual server instance: {{.VsID}}.\n", true};
  // Without either flag both values are false, and the kind of reboot is left to the manager. The
  // order is soft, then hard, which the compiler cannot check between two bools.
  return RunStateCommand(UI, context, kTexts, [&](std::int64_t id) {
    return VirtualServerManager.RebootInstance(id, context.Bool("soft"), context.Bool("hard"));
  });
}

}  // namespace zt::infra_plugin::commands::vs
