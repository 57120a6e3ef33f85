#include "cmdline/app.h"
#include "infra_plugin/commands/hardware/hardware_commands.h"
#include "infra_plugin/i18n/i18n.h"

namespace zt::infra_plugin::commands::hardware {

Status CancelCommand::Run(cmdline::Context& context) {
  static constexpr ServerActionTexts kTexts{
      "This will cancel the hardare server: {{.ID}} and cannot be undone. Continue?",
      "Hardware server {{.ID}} was cancelled.",
      "Failed to cancel hardware server: {{.ID}}.\n"};
  return RunServerAction(
      UI, context, kTexts,
      [&](std::int64_t id) {
        return HardwareManager.CancelHardware(id, context.String("reason"),
                                              context.String("comment"),
                                              context.Bool("immediate"));
      },
      [](std::int64_t id, const Error& error) {
        // A server that is gone already is what the user asked for.
        bool gone = error.message().find("Skarneth_Exception_ObjectNotFound") != std::string::npos;
        std::string_view text =
            gone ? "Unable to find hardware server with ID: {{.ID}}.\n" : kTexts.failure;
        return cmdline::NewExitError(i18n::T(text, {{"ID", id}}) + error.message(), gone ? 0 : 2);
      });
}

}  // namespace zt::infra_plugin::commands::hardware
