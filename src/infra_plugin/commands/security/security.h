// The "sk security" commands: the account's SSH keys and SSL certificates through the
// security manager. Each holds the UI and the manager for one run.
#pragma once

#include "cmdline/context.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}
namespace zt::infra_plugin::managers {
class SecurityManager;
}

namespace zt::infra_plugin::commands::security {

#define ZT_SECURITY_COMMAND(Name)                                                    \
  class Name {                                                                       \
   public:                                                                           \
    Name(sdk::terminal::UI& ui, managers::SecurityManager& manager)                  \
        : UI(ui), SecurityManager(manager) {}                                        \
    Status Run(cmdline::Context& context);                                           \
    sdk::terminal::UI& UI;                                                           \
    managers::SecurityManager& SecurityManager;                                      \
  };                                                                                 \
  inline Name New##Name(sdk::terminal::UI& ui, managers::SecurityManager& manager) { \
    return Name(ui, manager);                                                        \
  }

ZT_SECURITY_COMMAND(KeyAddCommand)
ZT_SECURITY_COMMAND(KeyEditCommand)
ZT_SECURITY_COMMAND(KeyListCommand)
ZT_SECURITY_COMMAND(KeyPrintCommand)
ZT_SECURITY_COMMAND(KeyRemoveCommand)
ZT_SECURITY_COMMAND(CertAddCommand)
ZT_SECURITY_COMMAND(CertDownloadCommand)
ZT_SECURITY_COMMAND(CertEditCommand)
ZT_SECURITY_COMMAND(CertListCommand)
ZT_SECURITY_COMMAND(CertRemoveCommand)

#undef ZT_SECURITY_COMMAND

}  // namespace zt::infra_plugin::commands::security
