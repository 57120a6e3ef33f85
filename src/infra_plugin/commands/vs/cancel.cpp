// "sk vs cancel": cancels one server after a yes; a server already gone is no failure.
#include "cmdline/app.h"
#include "infra_plugin/commands/vs/vs_command.h"
#include "infra_plugin/i18n/i18n.h"

namespace zt::infra_plugin::commands::vs {
namespace {

// Cancels one virtual server by handing RunStateCommand the texts and two callbacks. The first
// callback calls CancelInstance with the ID, and the second turns an error into the command's exit
// error. That second callback sets the exit code: 0 when the server no longer exists, 2 for any
// other failure.
class Cancel final : public VsCommand {
 public:
  using VsCommand::VsCommand;
  Status Run(cmdline::Context& context);
};

constexpr kit::FlagDefinition kCancelFlags[] = {kit::kForceFlag};

}  // namespace

extern constexpr kit::CommandDefinition kCancel = {
    .Name = "cancel",
    .Description = "Cancel virtual server instance",
    .Usage =
        "${COMMAND_NAME} sk vs cancel IDENTIFIER [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk vs cancel 12345678\n"
        "   This command cancels virtual server instance with ID of 12345678.",
    .Flags = kCancelFlags,
    .Run = &kit::Run<Cancel>,
};

Status Cancel::Run(cmdline::Context& context) {
  // Static, so the error callback below can read the failure text although it captures nothing.
  static constexpr StateTexts kTexts{
      "This will cancel the virtual server instance: {{.VsID}} and cannot be undone. Continue?",
      "Virtual server instance: {{.VsId}} was cancelled.",
      "Failed to cancel virtual server instance: {{.VsID}}.\n"};
  return RunStateCommand(
      UI, context, kTexts, [&](std::int64_t id) { return VirtualServerManager.CancelInstance(id); },
      [](std::int64_t id, const Error& error) {
        // A server that is gone already is what the user asked for.
        bool gone = error.message().find("Skarneth_Exception_ObjectNotFound") != std::string::npos;
        // A missing server is recognised only by the exception name inside the error's message. If
        // that name changed, the case would fall back to the general failure text and exit code 2.
        std::string_view text =
            gone ? "Unable to find virtual server instance with ID: {{.VsID}}.\n" : kTexts.failure;
        return cmdline::NewExitError(i18n::T(text, {{"VsID", id}}) + error.message(), gone ? 0 : 2);
      });
}

}  // namespace zt::infra_plugin::commands::vs
