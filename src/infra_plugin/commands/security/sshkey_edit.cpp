#include "infra_plugin/commands/command_steps.h"
#include "infra_plugin/commands/security/security.h"
#include "infra_plugin/commands/security/security_common.h"
#include "infra_plugin/managers/security/security_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::security {

Status KeyEditCommand::Run(cmdline::Context& context) {
  auto id = OnlyIdArgument(context, kKeyIdUsage);
  if (!id) return Fail(id.error());
  if (!context.IsSet("label") && !context.IsSet("note")) {
    return Fail(UsageError(
        "Incorrect Usage: either [--label] or [--note] must be specified to edit SSH key."));
  }
  i18n::Fields fields{{"ID", *id}};
  if (auto edited = SecurityManager.EditSSHKey(*id, context.String("label"), context.String("note"));
      !edited) {
    return Fail(FailureError("Failed to edit SSH key: {{.ID}}.\n", fields, edited.error()));
  }
  UI.Ok();
  UI.Say(i18n::T("SSH key {{.ID}} was updated.", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::security
