/*
 * Holds the steps shared by the commands on one server. RunStateCommand checks everything that can
 * be refused before it asks, and asks before it calls; usage errors end with code 1, failed calls
 * by default with 2.
 */
#include "infra_plugin/commands/vs/vs_command.h"

#include "cmdline/app.h"
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/confirm.h"
#include "sdk/terminal/ui.h"
#include "toolkit/product.h"

namespace zt::infra_plugin::commands::vs {

using i18n::T;

Result<std::int64_t> ServerIdArgument(const cmdline::Context& context) {
  return kit::OnlyIdArgument(
      context, "Incorrect Usage: The virtual server ID has to be a positive integer.");
}

Error GetFailed(std::int64_t id, const Error& error) {
  return cmdline::NewExitError(
      T("Failed to get virtual server instance: {{.VsID}}.\n", {{"VsID", id}}) + error.message(),
      2);
}

Status RunStateCommand(sdk::terminal::UI& ui, const cmdline::Context& context,
                       const StateTexts& texts, const std::function<Status(std::int64_t)>& call,
                       const std::function<Error(std::int64_t, const Error&)>& failed) {
  auto id = ServerIdArgument(context);
  if (!id) return Fail(id.error());
  // Both spellings are filled because the messages use both: VsId in questions and successes, VsID
  // in failures.
  i18n::Fields fields{{"VsId", *id}, {"VsID", *id}, {"CommandName", toolkit::CLIName()}};
  // The switch is tested first, so commands that do not declare --hard and --soft never look them
  // up.
  if (texts.hard_with_soft_refused && context.Bool("hard") && context.Bool("soft")) {
    return Fail(
        cmdline::NewExitError(T("Incorrect Usage: Can only specify either --hard or --soft."), 1));
  }
  auto go_on = kit::ConfirmUnlessForced(ui, context, T(texts.confirm, fields));
  // An answer of no ends the run as a success, without the call and without a message from here.
  if (!go_on || !*go_on) return go_on ? Status{} : Fail(go_on.error());
  if (auto done = call(*id); !done) {
    if (failed) return Fail(failed(*id, done.error()));
    return Fail(cmdline::NewExitError(T(texts.failure, fields) + done.error().message(), 2));
  }
  ui.Ok();
  ui.Say(T(texts.success, fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::vs
