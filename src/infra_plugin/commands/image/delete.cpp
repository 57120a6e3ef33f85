// "sk image delete": deletes one image; one that is gone already is no failure.
#include "cmdline/app.h"
#include "infra_plugin/commands/image/image_command.h"
#include "infra_plugin/i18n/i18n.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::image {
namespace {

class Delete final : public ImageCommand {
 public:
  using ImageCommand::ImageCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

extern constexpr kit::CommandDefinition kDelete = {
    .Name = "delete",
    .Description = "Delete an image ",
    .Usage =
        "${COMMAND_NAME} sk image delete IDENTIFIER\n\nEXAMPLE: \n"
        "   ${COMMAND_NAME} sk image delete 12345678\n"
        "   This command deletes image with ID 12345678.",
    .Run = &kit::Run<Delete>,
};

using i18n::T;

Status Delete::Run(cmdline::Context& context) {
  auto id = ImageIdArgument(context);
  if (!id) return Fail(id.error());
  i18n::Fields fields{{"ImageID", *id}};
  if (auto deleted = ImageManager.DeleteImage(*id); !deleted) {
    const std::string& text = deleted.error().message();
    // An image that is gone already is what the user asked for.
    if (text.find("Skarneth_Exception_ObjectNotFound") != std::string::npos) {
      return Fail(cmdline::NewExitError(
          T("Unable to find image with ID {{.ImageID}}.\n", fields) + text, 0));
    }
    return Fail(
        cmdline::NewExitError(T("Failed to delete image: {{.ImageID}}.\n", fields) + text, 2));
  }
  UI.Ok();
  UI.Say(T("Image {{.ImageID}} was deleted.", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::image
