// "sk vs resume": resumes one paused server after a yes.
#include "infra_plugin/commands/vs/vs_command.h"

namespace zt::infra_plugin::commands::vs {
namespace {

// Supplies the message ids and the manager call for resuming a paused server; RunStateCommand
// reads the id, asks, and reports.
class Resume final : public VsCommand {
 public:
  using VsCommand::VsCommand;
  Status Run(cmdline::Context& context);
};

constexpr kit::FlagDefinition kResumeFlags[] = {kit::kForceFlag};

}  // namespace

extern constexpr kit::CommandDefinition kResume = {
    .Name = "resume",
    .Description = "Resume a paused virtual server instance",
    .Usage =
        "${COMMAND_NAME} sk vs resume IDENTIFIER [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk vs resume 12345678\n"
        "   This command resumes virtual server instance with ID of 12345678.",
    .Flags = kResumeFlags,
    .Run = &kit::Run<Resume>,
};

Status Resume::Run(cmdline::Context& context) {
  // These are message ids as well as English texts: T looks them up and then fills the
  // placeholders.
  static constexpr StateTexts kTexts{
      "This will resume virtual server instance: {{.VsId}}. Continue?",
      "Virtual server instance: {{.VsId}} was resumed.",
      "Failed to resume virtual server instance: {{.VsID}}.\n"};
  // Whether the server is in fact paused is not checked here; if the manager returns a failure,
  // its text follows the third message.
  return RunStateCommand(UI, context, kTexts,
                         [&](std::int64_t id) { return VirtualServerManager.ResumeInstance(id); });
}

}  // namespace zt::infra_plugin::commands::vs
