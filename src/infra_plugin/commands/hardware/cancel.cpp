// "sk hardware cancel": cancels a server after a yes; a server already gone is no failure.
#include "cmdline/app.h"
#include "infra_plugin/commands/hardware/hardware_command.h"
#include "infra_plugin/i18n/i18n.h"

namespace zt::infra_plugin::commands::hardware {
namespace {

class Cancel final : public HardwareCommand {
 public:
  using HardwareCommand::HardwareCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

// Each entry joins a short and a long name; Run reads the values by the long one.
constexpr kit::FlagDefinition kCancelFlags[] = {
    {kBool, "i,immediate",
     "Cancels the server immediately (instead of on the billing anniversary)"},
    {kString, "r,reason",
     "An optional cancellation reason. See '${COMMAND_NAME} sk hardware cancel-reasons' for a "
     "list of available options"},
    {kString, "c,comment", "An optional comment to add to the cancellation ticket"},
    kit::kForceFlag,
};

}  // namespace

// Declared extern so that the constant has external linkage and command_rows.cpp can list it.
extern constexpr kit::CommandDefinition kCancel = {
    .Name = "cancel",
    .Description = "Cancel a hardware server",
    .Usage = "${COMMAND_NAME} sk hardware cancel IDENTIFIER [OPTIONS]",
    .Flags = kCancelFlags,
    .Run = &kit::Run<Cancel>,
};

// Supplies RunServerAction with its texts and two callbacks: one cancels the server, the other
// turns a failure into the exit error.
Status Cancel::Run(cmdline::Context& context) {
  static constexpr ServerActionTexts kTexts{
      "This will cancel the hardare server: {{.ID}} and cannot be undone. Continue?",
      "Hardware server {{.ID}} was cancelled.", "Failed to cancel hardware server: {{.ID}}.\n"};
  return RunServerAction(
      UI, context, kTexts,
      [&](std::int64_t id) {
        // The flags are read when the callback runs; the reference captures rely on it being used
        // within this Run.
        return HardwareManager.CancelHardware(id, context.String("reason"),
                                              context.String("comment"), context.Bool("immediate"));
      },
      [](std::int64_t id, const Error& error) {
        // A server that is gone already is what the user asked for.
        bool gone = error.message().find("Skarneth_Exception_ObjectNotFound") != std::string::npos;
        // kTexts can be used here without a capture because it is static.
        std::string_view text =
            gone ? "Unable to find hardware server with ID: {{.ID}}.\n" : kTexts.failure;
        // The error's own message follows the text in both cases, but the exit code differs: 0 for
        // a server that is gone, 2 for any other failure, so a script that repeats a cancellation
        // does not see it fail.
        return cmdline::NewExitError(i18n::T(text, {{"ID", id}}) + error.message(), gone ? 0 : 2);
      });
}

}  // namespace zt::infra_plugin::commands::hardware
