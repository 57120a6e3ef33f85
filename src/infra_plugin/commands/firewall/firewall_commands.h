// The "sk firewall" commands: bound to their actions, but no namespace or top-level list
// names the group, so no command line reaches them. Each holds the UI and the manager.
#pragma once

#include "cmdline/context.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}
namespace zt::infra_plugin::managers {
class FirewallManager;
}

namespace zt::infra_plugin::commands::firewall {

#define ZT_FIREWALL_COMMAND(Name)                                                    \
  class Name {                                                                       \
   public:                                                                           \
    Name(sdk::terminal::UI& ui, managers::FirewallManager& manager)                  \
        : UI(ui), FirewallManager(manager) {}                                        \
    Status Run(cmdline::Context& context);                                           \
    sdk::terminal::UI& UI;                                                           \
    managers::FirewallManager& FirewallManager;                                      \
  };                                                                                 \
  inline Name New##Name(sdk::terminal::UI& ui, managers::FirewallManager& manager) { \
    return Name(ui, manager);                                                        \
  }

ZT_FIREWALL_COMMAND(AddCommand)
ZT_FIREWALL_COMMAND(CancelCommand)
ZT_FIREWALL_COMMAND(DetailCommand)
ZT_FIREWALL_COMMAND(EditCommand)
ZT_FIREWALL_COMMAND(ListCommand)

#undef ZT_FIREWALL_COMMAND

}  // namespace zt::infra_plugin::commands::firewall
