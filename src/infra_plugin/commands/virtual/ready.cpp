/*
 * Checks the readiness of one virtual server against a deadline and prints the answer.
 */
#include "cmdline/app.h"
#include "infra_plugin/commands/virtual/state_commands.h"
#include "infra_plugin/i18n/i18n.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::virtual_server {

using i18n::T;

Status ReadyCommand::Run(cmdline::Context& context) {
  auto id = ServerIdArgument(context);
  if (!id) return Fail(id.error());
  // The deadline is an absolute time on the command's own clock: --wait 30 gives now plus 30
  // seconds, and 0 gives now.
  auto until = clock_.Now() + std::chrono::seconds(context.Int("wait"));
  auto check = VirtualServerManager.InstanceIsReady(*id, until);
  if (check.Failure) {
    return Fail(cmdline::NewExitError(
        T("Failed to check virtual server instance {{.VsID}} is ready.\n", {{"VsID", *id}}) +
            check.Failure->message(),
        2));
  }
  // Not ready is an answer, not a failure: both branches return success, and only a failed check
  // exits with code 2.
  if (check.State.Ready) {
    UI.Say(T("Virtual server instance: {{.VsId}} is ready.", {{"VsId", *id}}));
  } else {
    UI.Say(T("Not ready: {{.Message}}", {{"Message", check.State.Reason}}));
  }
  return {};
}

}  // namespace zt::infra_plugin::commands::virtual_server
