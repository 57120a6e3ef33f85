// "sk vs ready": whether one server is ready, waiting up to --wait seconds; asks nothing.
#include "cmdline/app.h"
#include "infra_plugin/commands/vs/vs_command.h"
#include "infra_plugin/i18n/i18n.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::vs {
namespace {

// Tells whether a server is ready, waiting until a deadline if need be. Run reads the id, turns
// --wait into a point in time on clock_, and passes both to the manager, whose answer holds either
// a failure or a state with a reason.
class Ready final : public VsCommand {
 public:
  // Written out instead of inherited because clock_ has to be given the system clock.
  Ready(sdk::terminal::UI& ui, kit::ManagerSet& managers)
      : VsCommand(ui, managers), clock_(managers::SystemWaitClock()) {}
  Status Run(cmdline::Context& context);

 private:
  managers::WaitClock clock_;
};

using enum cmdline::FlagKind;

constexpr kit::FlagDefinition kReadyFlags[] = {
    {kInt, "wait",
     "Wait until the virtual server is finished provisioning for up to X seconds before "
     "returning"},
};

}  // namespace

extern constexpr kit::CommandDefinition kReady = {
    .Name = "ready",
    .Description = "Check if a virtual server instance is ready for use",
    .Usage =
        "${COMMAND_NAME} sk vs ready IDENTIFIER [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk vs ready 12345678 --wait 30\n"
        "   This command checks virtual server instance with ID of 12345678 and waits up to 30 "
        "seconds for it to be ready for use.",
    .Flags = kReadyFlags,
    .Run = &kit::Run<Ready>,
};

using i18n::T;

Status Ready::Run(cmdline::Context& context) {
  auto id = ServerIdArgument(context);
  if (!id) return Fail(id.error());
  // The manager takes a point in time, not a length: --wait 30 gives the moment 30 seconds after
  // this line. The id is checked first, so a bad one ends the run before the clock is read.
  auto until = clock_.Now() + std::chrono::seconds(context.Int("wait"));
  auto check = VirtualServerManager.InstanceIsReady(*id, until);
  // Has to be tested before State: a check that failed is an error with exit code 2, not an answer
  // of "not ready".
  if (check.Failure) {
    return Fail(cmdline::NewExitError(
        T("Failed to check virtual server instance {{.VsID}} is ready.\n", {{"VsID", *id}}) +
            check.Failure->message(),
        2));
  }
  if (check.State.Ready) {
    UI.Say(T("Virtual server instance: {{.VsId}} is ready.", {{"VsId", *id}}));
  } else {
    // Not being ready is a normal answer: the run still ends without an error, so a caller can
    // tell the two apart only by the text.
    UI.Say(T("Not ready: {{.Message}}", {{"Message", check.State.Reason}}));
  }
  return {};
}

}  // namespace zt::infra_plugin::commands::vs
