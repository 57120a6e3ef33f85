// The "sk security" commands: the account's SSH keys and SSL certificates through the
// security manager. Each holds the UI and the manager for one run.
#pragma once

#include "infra_plugin/commands/command_record.h"

namespace zt::infra_plugin::managers {
class SecurityManager;
}

namespace zt::infra_plugin::commands::security {

ZT_MANAGER_COMMAND(KeyAddCommand, SecurityManager)
ZT_MANAGER_COMMAND(KeyEditCommand, SecurityManager)
ZT_MANAGER_COMMAND(KeyListCommand, SecurityManager)
ZT_MANAGER_COMMAND(KeyPrintCommand, SecurityManager)
ZT_MANAGER_COMMAND(KeyRemoveCommand, SecurityManager)
ZT_MANAGER_COMMAND(CertAddCommand, SecurityManager)
ZT_MANAGER_COMMAND(CertDownloadCommand, SecurityManager)
ZT_MANAGER_COMMAND(CertEditCommand, SecurityManager)
ZT_MANAGER_COMMAND(CertListCommand, SecurityManager)
ZT_MANAGER_COMMAND(CertRemoveCommand, SecurityManager)

}  // namespace zt::infra_plugin::commands::security
