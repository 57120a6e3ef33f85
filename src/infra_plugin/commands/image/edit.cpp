#include "infra_plugin/commands/image/image_commands.h"
#include "infra_plugin/i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::image {

Status EditCommand::Run(cmdline::Context& context) {
  auto id = ImageIdArgument(context);
  if (!id) return Fail(id.error());
  auto results = ImageManager.EditImage(*id, context.String("name"), context.String("note"),
                                        context.String("tag"));
  // Each change reports on its own; a failed one does not fail the command.
  for (std::size_t i = 0; i < results.Succeeded.size(); ++i) {
    if (results.Succeeded[i]) {
      UI.Ok();
    } else {
      UI.Say(sdk::terminal::FailureColor(i18n::T("FAILED")));
    }
    UI.Say(results.Messages[i]);
  }
  return {};
}

}  // namespace zt::infra_plugin::commands::image
