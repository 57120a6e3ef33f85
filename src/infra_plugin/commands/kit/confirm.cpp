/*
 * Asks before a change and carries it through: a forced run or a yes leads to the call, then to
 * the success report or the failure error.
 */
#include "infra_plugin/commands/kit/confirm.h"

#include "cmdline/app.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/kit/flags.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::kit {

Result<bool> ConfirmUnlessForced(sdk::terminal::UI& ui, const cmdline::Context& context,
                                 std::string_view question) {
  if (Given(context, "force")) return true;
  auto yes = ui.Confirm(question);
  if (!yes) return Fail(cmdline::NewExitError(yes.error().message(), 1));
  if (!*yes) {
    ui.Say(i18n::T("Aborted."));
    return false;
  }
  return true;
}

Status RunConfirmed(sdk::terminal::UI& ui, const cmdline::Context& context,
                    const ConfirmedTexts& texts, const i18n::Fields& fields,
                    const std::function<Status()>& call) {
  auto go_on = ConfirmUnlessForced(ui, context, i18n::T(texts.question, fields));
  // This error already carries exit code 1, so it goes on without the failure text and its code 2.
  if (!go_on) return Fail(go_on.error());
  // A no ends the command as a success: `call` is not made, and "Aborted." has already been
  // printed.
  if (!*go_on) return {};
  if (auto done = call(); !done) return Fail(FailureError(texts.failure, fields, done.error()));
  ui.Ok();
  ui.Say(i18n::T(texts.success, fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::kit
