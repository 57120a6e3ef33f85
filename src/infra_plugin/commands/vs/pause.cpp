// "sk vs pause": pauses one server after a yes.
#include "infra_plugin/commands/vs/vs_command.h"

namespace zt::infra_plugin::commands::vs {
namespace {

// Supplies the message ids and the manager call for pausing a server; RunStateCommand does the
// rest, from reading the id to reporting the outcome.
class Pause final : public VsCommand {
 public:
  using VsCommand::VsCommand;
  Status Run(cmdline::Context& context);
};

// Declares the option that skips the question, shown as -f in the usage text.
constexpr kit::FlagDefinition kPauseFlags[] = {kit::kForceFlag};

}  // namespace

extern constexpr kit::CommandDefinition kPause = {
    .Name = "pause",
    .Description = "Pause an active virtual server instance",
    .Usage =
        "${COMMAND_NAME} sk vs pause IDENTIFIER [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk vs pause -f 12345678\n"
        "   This command pauses virtual server instance with ID of 12345678 without asking for "
        "confirmation.",
    .Flags = kPauseFlags,
    .Run = &kit::Run<Pause>,
};

Status Pause::Run(cmdline::Context& context) {
  // The fourth member keeps its default of false, as this command has no hard or soft flag. The
  // placeholders must be spelled VsId or VsID, the names RunStateCommand fills in.
  static constexpr StateTexts kTexts{
      "This will pause virtual server instance: {{.VsId}}. Continue?",
      "Virtual server instance: {{.VsId}} was paused.",
      "Failed to pause virtual server instance: {{.VsID}}.\n"};
  return RunStateCommand(UI, context, kTexts,
                         [&](std::int64_t id) { return VirtualServerManager.PauseInstance(id); });
}

}  // namespace zt::infra_plugin::commands::vs
