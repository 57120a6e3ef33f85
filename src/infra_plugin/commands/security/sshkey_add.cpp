#include "infra_plugin/commands/command_steps.h"
#include "infra_plugin/commands/security/security.h"
#include "infra_plugin/managers/security/security_manager.h"
#include "infra_plugin/utils/formatters.h"
#include "platform/files.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::security {

Status KeyAddCommand::Run(cmdline::Context& context) {
  if (context.NArg() != 1) {
    return Fail(UsageError("Incorrect Usage: This command requires one argument."));
  }
  bool typed = context.IsSet("key");
  bool from_file = context.IsSet("in-file");
  if (!typed && !from_file) {
    return Fail(UsageError("Incorrect Usage: either [-k] or [-f|--in-file] is required."));
  }
  if (typed && from_file) {
    return Fail(UsageError("Incorrect Usage: [-k] is not allowed with [-f|--in-file]."));
  }
  std::string key = context.String("key");
  if (from_file) {
    std::string file = context.String("in-file");
    auto content = platform::ReadWholeFile(file);
    if (!content) {
      return Fail(FailureError("Failed to read SSH key from file: {{.File}}.\n", {{"File", file}},
                               content.error()));
    }
    key = std::move(*content);
  }
  auto added = SecurityManager.AddSSHKey(key, context.Arg(0), context.String("note"));
  if (!added) return Fail(FailureError("Failed to add SSH key.\n", {}, added.error()));
  UI.Ok();
  UI.Say(i18n::T("SSH key was added: ") + utils::FormatStringPointer(added->Fingerprint));
  return {};
}

}  // namespace zt::infra_plugin::commands::security
