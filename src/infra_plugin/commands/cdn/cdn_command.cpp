/*
 * Carries out the steps shared by CDN commands that act on a list of content URLs. The arguments
 * are split into an account id and the URLs, a question is asked if the texts have one, and the
 * caller's function then gets the whole list in a single call. Its one status decides for all
 * URLs: a failure is reported for the list, a success with one line per URL.
 */
#include "infra_plugin/commands/cdn/cdn_command.h"

#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::cdn {

Status RunContentCommand(
    sdk::terminal::UI& ui, const cmdline::Context& context, const ContentTexts& texts,
    const std::function<Status(std::int64_t, const std::vector<std::string>&)>& call) {
  if (context.NArg() < 2) {
    return Fail(UsageError("Incorrect Usage: This command requires at least two arguments."));
  }
  auto id = IdArgument(context, 0, kAccountIdUsage);
  if (!id) return Fail(id.error());
  // Argument 0 is the account id, so the URLs start at 1; the count check above guarantees at
  // least one. "123 /a /b" gives the id 123 and the list /a, /b.
  std::vector<std::string> urls(context.Args().begin() + 1, context.Args().end());
  i18n::Fields fields{{"AccountID", *id}, {"URLs", urls}, {"ContentURLs", urls}};
  if (!texts.question.empty()) {
    auto go_on = ConfirmUnlessForced(ui, context, i18n::T(texts.question, fields));
    if (!go_on) return Fail(go_on.error());
    // A declined question ends the command without an error and before the call is made.
    if (!*go_on) return {};
  }
  if (auto done = call(*id, urls); !done) {
    return Fail(FailureError(texts.failure, fields, done.error()));
  }
  ui.Ok();
  for (const std::string& url : urls) {
    ui.Say(i18n::T(texts.done, {{"AccountID", *id}, {"URL", url}}));
  }
  return {};
}

}  // namespace zt::infra_plugin::commands::cdn
