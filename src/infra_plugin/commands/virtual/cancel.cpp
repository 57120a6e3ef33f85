/*
 * Cancels a virtual server through the shared RunStateCommand flow. It supplies the texts, the
 * manager call and its own error handler, which turns a server that no longer exists into a
 * message with exit code 0.
 */
#include "infra_plugin/commands/virtual/state_commands.h"

#include "cmdline/app.h"
#include "infra_plugin/i18n/i18n.h"

namespace zt::infra_plugin::commands::virtual_server {

Status CancelCommand::Run(cmdline::Context& context) {
  // Static storage lets the error handler below read kTexts although it captures nothing.
  static constexpr StateTexts kTexts{
      "This will cancel the virtual server instance: {{.VsID}} and cannot be undone. Continue?",
      "Virtual server instance: {{.VsId}} was cancelled.",
      "Failed to cancel virtual server instance: {{.VsID}}.\n"};
  return RunStateCommand(
      UI, context, kTexts, [&](std::int64_t id) { return VirtualServerManager.CancelInstance(id); },
      [](std::int64_t id, const Error& error) {
        // A server that is gone already is what the user asked for.
        bool gone = error.message().find("Skarneth_Exception_ObjectNotFound") != std::string::npos;
        std::string_view text = gone ? "Unable to find virtual server instance with ID: {{.VsID}}.\n"
                                     : kTexts.failure;
        // Both cases append the service's own message. A missing server exits with 0, so a script
        // that cancels twice does not fail; other errors exit with 2.
        return cmdline::NewExitError(i18n::T(text, {{"VsID", id}}) + error.message(), gone ? 0 : 2);
      });
}

}  // namespace zt::infra_plugin::commands::virtual_server
