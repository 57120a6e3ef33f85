/*
 * Takes a cancel or delete from its argument to its final message, each step returning early so
 * that `remove` runs only after a parsed id and a yes or the force flag.
 */
#include "infra_plugin/commands/kit/removal.h"

#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/confirm.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/i18n/i18n.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::kit {

Status RunRemoval(const cmdline::Context& context, sdk::terminal::UI& ui, const RemovalTexts& texts,
                  const std::function<Status(std::int64_t)>& remove) {
  if (auto count = RequireArguments(context, 1); !count) return count;
  auto id = IdArgument(context, 0, texts.id_usage);
  if (!id) return Fail(id.error());
  // With `id_field` "LBID" and id 1234, "{{.LBID}}" stands for 1234 in every text from the
  // question on.
  i18n::Fields fields{{std::string(texts.id_field), *id}};
  auto go_on = ConfirmUnlessForced(ui, context, i18n::T(texts.question, fields));
  if (!go_on) return Fail(go_on.error());
  if (!*go_on) return {};
  if (auto removed = remove(*id); !removed) {
    // An empty `not_found` turns the special case off, so a missing object falls through to
    // `failed` and exit code 2.
    if (!texts.not_found.empty() && IsObjectNotFound(removed.error())) {
      return Fail(FailureError(texts.not_found, fields, removed.error(), texts.not_found_code));
    }
    return Fail(FailureError(texts.failed, fields, removed.error()));
  }
  ui.Ok();
  ui.Say(i18n::T(texts.done, fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::kit
