// "sk image import": bound under its action key, but no command line reaches it: the namespace's
// list does not hold it (command_rows.cpp).
#include "infra_plugin/commands/image/image_command.h"
#include "infra_plugin/i18n/i18n.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::image {
namespace {

class Import final : public ImageCommand {
 public:
  using ImageCommand::ImageCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

extern constexpr kit::CommandDefinition kImport = {
    .Name = "import",
    // No texts: neither help nor metadata shows the command.
    .Description = {},
    .Usage = {},
    .Run = &kit::Run<Import>,
};

Status Import::Run(cmdline::Context&) {
  UI.Say(i18n::T("not implemented"));
  return {};
}

}  // namespace zt::infra_plugin::commands::image
