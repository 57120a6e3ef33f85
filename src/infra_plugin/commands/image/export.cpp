#include "infra_plugin/commands/image/image_commands.h"
#include "infra_plugin/i18n/i18n.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::image {

// Bound, but no command line reaches it: the table does not list it.
Status ExportCommand::Run(cmdline::Context&) {
  UI.Say(i18n::T("not implemented"));
  return {};
}

}  // namespace zt::infra_plugin::commands::image
