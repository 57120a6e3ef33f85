#include "cmdline/app.h"
#include "infra_plugin/commands/image/image_commands.h"
#include "infra_plugin/i18n/i18n.h"
#include "infra_plugin/utils/utils.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::image {

using i18n::T;

Result<std::int64_t> ImageIdArgument(const cmdline::Context& context) {
  if (context.NArg() != 1) {
    return Fail(cmdline::NewExitError(T("Incorrect Usage: This command requires one argument."), 1));
  }
  auto id = utils::ResolveVirtualGuestId(context.Arg(0));
  if (!id) {
    return Fail(
        cmdline::NewExitError(T("Incorrect Usage: The image ID has to be a positive integer."), 1));
  }
  return *id;
}

Status DeleteCommand::Run(cmdline::Context& context) {
  auto id = ImageIdArgument(context);
  if (!id) return Fail(id.error());
  i18n::Fields fields{{"ImageID", *id}};
  if (auto deleted = ImageManager.DeleteImage(*id); !deleted) {
    const std::string& text = deleted.error().message();
    // An image that is gone already is what the user asked for.
    if (text.find("Skarneth_Exception_ObjectNotFound") != std::string::npos) {
      return Fail(cmdline::NewExitError(T("Unable to find image with ID {{.ImageID}}.\n", fields) + text, 0));
    }
    return Fail(cmdline::NewExitError(T("Failed to delete image: {{.ImageID}}.\n", fields) + text, 2));
  }
  UI.Ok();
  UI.Say(T("Image {{.ImageID}} was deleted.", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::image
