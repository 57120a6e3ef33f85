// "sk hardware reboot": reboots one server, hard or soft, after a yes.
#include "cmdline/app.h"
#include "infra_plugin/commands/hardware/hardware_command.h"
#include "infra_plugin/i18n/i18n.h"

namespace zt::infra_plugin::commands::hardware {
namespace {

class Reboot final : public HardwareCommand {
 public:
  using HardwareCommand::HardwareCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

// Both kinds of reboot are separate switches rather than one option with a value, so the parser
// accepts them together and Run has to refuse that combination itself.
constexpr kit::FlagDefinition kRebootFlags[] = {
    {kBool, "hard", "Perform a hard reboot"},
    {kBool, "soft", "Perform a soft reboot"},
    kit::kForceFlag,
};

}  // namespace

extern constexpr kit::CommandDefinition kReboot = {
    .Name = "reboot",
    .Description = "Reboot an active server",
    .Usage = "${COMMAND_NAME} sk hardware reboot IDENTIFIER [OPTIONS]",
    .Flags = kRebootFlags,
    .Run = &kit::Run<Reboot>,
};

Status Reboot::Run(cmdline::Context& context) {
  static constexpr ServerActionTexts kTexts{"This will reboot hardware server: {{.ID}}. Continue?",
                                            "Hardware server: {{.ID}} was rebooted.",
                                            "Failed to reboot hardware server: {{.ID}}.\n"};
  // Neither flag is required: with both absent, the manager receives false and false.
  bool hard = context.Bool("hard");
  bool soft = context.Bool("soft");
  // Refused before the question, but only once the id has been read.
  if (hard && soft && HardwareIdArgument(context)) {
    // The id is parsed in the condition only when both flags are set. If it cannot be read, the
    // condition is false and control passes to RunServerAction, so this message does not hide the
    // problem with the id.
    return Fail(cmdline::NewExitError(
        i18n::T("Incorrect Usage: Can only specify either --hard or --soft."), 1));
  }
  // The lambda refers to hard and soft in this stack frame, so it has to be called before Run
  // returns.
  return RunServerAction(UI, context, kTexts,
                         [&](std::int64_t id) { return HardwareManager.Reboot(id, hard, soft); });
}

}  // namespace zt::infra_plugin::commands::hardware
