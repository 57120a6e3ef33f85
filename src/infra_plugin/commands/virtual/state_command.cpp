/*
 * Holds the steps shared by the virtual server commands: reading the id, asking for consent, and
 * the full sequence around one manager call. Exit code 1 marks a problem before the call, such as
 * bad usage or a failed question; code 2 is the default for a failed call.
 */
#include "cmdline/app.h"
#include "infra_plugin/commands/virtual/state_commands.h"
#include "infra_plugin/i18n/i18n.h"
#include "infra_plugin/utils/utils.h"
#include "sdk/terminal/ui.h"
#include "toolkit/product.h"

namespace zt::infra_plugin::commands::virtual_server {

using i18n::T;

Result<std::int64_t> ServerIdArgument(const cmdline::Context& context) {
  if (context.NArg() != 1) {
    return Fail(
        cmdline::NewExitError(T("Incorrect Usage: This command requires one argument."), 1));
  }
  auto id = utils::ResolveVirtualGuestId(context.Arg(0));
  if (!id) {
    return Fail(cmdline::NewExitError(
        T("Incorrect Usage: The virtual server ID has to be a positive integer."), 1));
  }
  return *id;
}

// Callers must tell three outcomes apart: an error, false for a refusal already reported to the
// user, and true to proceed.
Result<bool> GoOnUnlessForced(sdk::terminal::UI& ui, const cmdline::Context& context,
                              std::string_view question_id, const i18n::Fields& fields) {
  if (context.Bool("force")) return true;
  auto yes = ui.Confirm(T(question_id, fields));
  if (!yes) return Fail(cmdline::NewExitError(yes.error().message(), 1));
  if (!*yes) ui.Say(T("Aborted."));
  return *yes;
}

Status RunStateCommand(sdk::terminal::UI& ui, const cmdline::Context& context,
                       const StateTexts& texts, const std::function<Status(std::int64_t)>& call,
                       const std::function<Error(std::int64_t, const Error&)>& failed) {
  auto id = ServerIdArgument(context);
  if (!id) return Fail(id.error());
  // Both spellings are filled because the texts differ: the pause question uses VsId, its failure
  // text VsID.
  i18n::Fields fields{{"VsId", *id}, {"VsID", *id}, {"CommandName", toolkit::CLIName()}};
  if (texts.hard_with_soft_refused && context.Bool("hard") && context.Bool("soft")) {
    return Fail(
        cmdline::NewExitError(T("Incorrect Usage: Can only specify either --hard or --soft."), 1));
  }
  auto go_on = GoOnUnlessForced(ui, context, texts.confirm, fields);
  // A refusal returns an empty Status, so declining counts as success and nothing is called.
  if (!go_on || !*go_on) return go_on ? Status{} : Fail(go_on.error());
  if (auto done = call(*id); !done) {
    // A given `failed` builds the whole error itself; texts.failure is then unused.
    if (failed) return Fail(failed(*id, done.error()));
    return Fail(cmdline::NewExitError(T(texts.failure, fields) + done.error().message(), 2));
  }
  ui.Ok();
  ui.Say(T(texts.success, fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::virtual_server
