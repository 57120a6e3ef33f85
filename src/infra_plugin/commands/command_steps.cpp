/*
 * Turns a command's arguments, a yes-or-no question and a manager call into printed text or an
 * exit error. RunConfirmed ties the steps together: it asks through ConfirmUnlessForced, makes the
 * call, then prints the success text or wraps the cause with FailureError. Exit code 1 marks bad
 * arguments or a failed prompt, code 2 a failed operation.
 */
#include "infra_plugin/commands/command_steps.h"

#include "cmdline/app.h"
#include "sdk/terminal/ui.h"
#include "toolkit/number.h"
#include "toolkit/text.h"

namespace zt::infra_plugin::commands {

using i18n::T;

Error UsageError(std::string_view message_id, const i18n::Fields& fields) {
  return cmdline::NewExitError(T(message_id, fields), 1);
}

Error FailureError(std::string_view message_id, const i18n::Fields& fields, const Error& cause) {
  return cmdline::NewExitError(T(message_id, fields) + cause.message(), 2);
}

Result<std::int64_t> IdArgument(const cmdline::Context& context, std::size_t index,
                                std::string_view message_id) {
  auto id = toolkit::ParseInt64(context.Arg(index));
  if (!id) return Fail(UsageError(message_id));
  return *id;
}

Result<std::int64_t> OnlyIdArgument(const cmdline::Context& context,
                                    std::string_view message_id) {
  if (context.NArg() != 1) {
    return Fail(UsageError("Incorrect Usage: This command requires one argument."));
  }
  return IdArgument(context, 0, message_id);
}

Result<bool> ConfirmUnlessForced(sdk::terminal::UI& ui, const cmdline::Context& context,
                                 std::string_view question) {
  return ConfirmUnlessForced(ui, context.IsSet("force"), question);
}

Result<bool> ConfirmUnlessForced(sdk::terminal::UI& ui, bool forced, std::string_view question) {
  // Returning before the prompt lets a forced run go on without any input.
  if (forced) return true;
  auto yes = ui.Confirm(question);
  if (!yes) return Fail(cmdline::NewExitError(yes.error().message(), 1));
  if (!*yes) {
    ui.Say(T("Aborted."));
    return false;
  }
  return true;
}

Status RunConfirmed(sdk::terminal::UI& ui, const cmdline::Context& context,
                    const ConfirmedTexts& texts, const i18n::Fields& fields,
                    const std::function<Status()>& call) {
  auto go_on = ConfirmUnlessForced(ui, context, T(texts.question, fields));
  if (!go_on) return Fail(go_on.error());
  // A refusal is not an error: "Aborted." has been printed by now, so the command ends in success
  // and `call` is not run.
  if (!*go_on) return {};
  if (auto done = call(); !done) return Fail(FailureError(texts.failure, fields, done.error()));
  ui.Ok();
  ui.Say(T(texts.success, fields));
  return {};
}

// `Succeeded` and `Messages` are read by the same index, so Messages must be at least as long.
// With {true, false, true}, messages 0 and 2 are printed at once and message 1 comes back as the
// error; empty results count as success.
Status ReportEditResults(sdk::terminal::UI& ui, const managers::EditResults& results) {
  std::vector<std::string> failures;
  for (std::size_t i = 0; i < results.Succeeded.size(); ++i) {
    if (results.Succeeded[i]) {
      ui.Ok();
      ui.Say(results.Messages[i]);
    } else {
      failures.push_back(results.Messages[i]);
    }
  }
  if (failures.empty()) return {};
  return Fail(cmdline::NewExitError(toolkit::Join(failures, "\n"), 2));
}

}  // namespace zt::infra_plugin::commands
