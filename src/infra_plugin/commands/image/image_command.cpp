/*
 * Turns the single positional argument of an image command into a numeric id; a wrong count or an
 * unusable value becomes a usage error with exit code 1.
 */
#include "infra_plugin/commands/image/image_command.h"

#include "cmdline/app.h"
#include "infra_plugin/cells/kit.h"
#include "infra_plugin/i18n/i18n.h"

namespace zt::infra_plugin::commands::image {

using i18n::T;

Result<std::int64_t> ImageIdArgument(const cmdline::Context& context) {
  // The count is checked first because Arg(0) is read below.
  if (context.NArg() != 1) {
    return Fail(
        cmdline::NewExitError(T("Incorrect Usage: This command requires one argument."), 1));
  }
  // Image ids go through the same resolver as virtual guest ids.
  auto id = cells::ResolveVirtualGuestId(context.Arg(0));
  if (!id) {
    return Fail(
        cmdline::NewExitError(T("Incorrect Usage: The image ID has to be a positive integer."), 1));
  }
  return *id;
}

}  // namespace zt::infra_plugin::commands::image
