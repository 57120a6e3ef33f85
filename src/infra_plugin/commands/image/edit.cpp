// "sk image edit": sets an image's name, note and tags, reporting each change on its own.
#include "infra_plugin/commands/image/image_command.h"
#include "infra_plugin/i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::image {
namespace {

class Edit final : public ImageCommand {
 public:
  using ImageCommand::ImageCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

constexpr kit::FlagDefinition kEditFlags[] = {
    {kString, "name", "Name of the image", false},
    {kString, "note", "Additional note for the image", false},
    {kString, "tag", "Tags for the image", false},
};

}  // namespace

extern constexpr kit::CommandDefinition kEdit = {
    .Name = "edit",
    .Description = "Edit details of an image",
    .Usage =
        "${COMMAND_NAME} sk image edit IDENTIFIER [OPTIONS]\n\nEXAMPLE: \n"
        "   ${COMMAND_NAME} sk image edit 12345678 --name ubuntu16 --note testing --tag staging\n"
        "   This command edits image with ID 12345678 and sets its name to ubuntu16, its note to "
        "testing and its tag to staging.",
    .Flags = kEditFlags,
    .Run = &kit::Run<Edit>,
};

Status Edit::Run(cmdline::Context& context) {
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
