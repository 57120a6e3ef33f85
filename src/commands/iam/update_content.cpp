// The update commands' shared reading of the name, description and version flags.
#include "cmdline/context.h"
#include "commands/iam/iam_commands.h"
#include "runtime/i18n/i18n.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::iam {

// Looks at whether a flag is set, not at its value. A version alone is no content, so `--version
// 3` by itself fails here.
Status CheckUpdateContent(const cmdline::Context& context) {
  if (context.IsSet("name") || context.IsSet("description")) return {};
  return Fail(Error(runtime::i18n::T("No content to update. Specify either name or description.")));
}

NameAndDescriptionUpdate ReadUpdate(const cmdline::Context& context, sdk::terminal::UI& ui) {
  const bool versioned = context.IsSet("version");
  if (!versioned) {
    ui.Warn(
        runtime::i18n::T("Version is not specified. Pass * to indicate to update any version "
                         "available. This might result in stale updates."));
  }
  // An unset name or description becomes an empty string, so the caller cannot tell it from one
  // set to empty. With only `--name x` the result is {"x", "", "*"}.
  return {context.IsSet("name") ? context.String("name") : std::string(),
          context.IsSet("description") ? context.String("description") : std::string(),
          versioned ? context.String("version") : std::string("*")};
}

}  // namespace zt::commands::iam
