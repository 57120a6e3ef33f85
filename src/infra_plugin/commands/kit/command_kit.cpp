/*
 * Shared steps that end in a value or an exit error with its text already translated. Wrong use or
 * a prompt that fails carries code 1, a failed call code 2. Errors are handed back rather than
 * printed, so the caller has to return them for the command to stop.
 */
#include "infra_plugin/commands/kit/command_kit.h"

#include "cmdline/app.h"
#include "infra_plugin/utils/utils.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::kit {

using i18n::T;

Error UsageError(std::string_view message_id, const i18n::Fields& fields) {
  return cmdline::NewExitError(T(message_id, fields), 1);
}

Error FailureError(std::string_view message_id, const i18n::Fields& fields, const Error& cause) {
  // The cause's text is appended with no separator, so the translated text has to bring its own
  // line break.
  return cmdline::NewExitError(T(message_id, fields) + cause.message(), 2);
}

Status RequireArguments(const cmdline::Context& context, std::size_t count) {
  if (context.NArg() == count) return {};
  constexpr std::string_view kMessages[] = {
      "Incorrect Usage: This command requires one argument.",
      "Incorrect Usage: This command requires two arguments.",
      "Incorrect Usage: This command requires three arguments.",
  };
  return Fail(UsageError(kMessages[count - 1]));
}

Result<std::int64_t> IdArgument(const cmdline::Context& context, std::size_t index,
                                std::string_view message_id) {
  auto id = utils::ResolveVirtualGuestId(context.Arg(index));
  // The helper's own error is dropped; the user sees only `message_id`.
  if (!id) return Fail(UsageError(message_id));
  return id;
}

Result<bool> ConfirmUnlessForced(sdk::terminal::UI& ui, const cmdline::Context& context,
                                 std::string_view question) {
  if (context.Bool("force")) return true;
  auto yes = ui.Confirm(question);
  // A failed prompt is ruled out before `*yes` is read; a no is an ordinary false, not an error.
  if (!yes) return Fail(cmdline::NewExitError(yes.error().message(), 1));
  if (!*yes) ui.Say(T("Aborted."));
  return *yes;
}

}  // namespace zt::infra_plugin::commands::kit
