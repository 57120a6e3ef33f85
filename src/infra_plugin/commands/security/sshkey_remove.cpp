#include "infra_plugin/commands/security/security.h"
#include "infra_plugin/commands/security/security_common.h"
#include "infra_plugin/managers/security/security_manager.h"

namespace zt::infra_plugin::commands::security {

Status KeyRemoveCommand::Run(cmdline::Context& context) {
  static constexpr RemoveTexts kTexts{
      kKeyIdUsage, "This will remove SSH key: {{.ID}} and cannot be undone. Continue?",
      "Failed to remove SSH key: {{.ID}}.\n", "SSH key {{.ID}} was removed."};
  return RunRemove(UI, context, kTexts,
                   [&](std::int64_t id) { return SecurityManager.DeleteSSHKey(id); });
}

}  // namespace zt::infra_plugin::commands::security
