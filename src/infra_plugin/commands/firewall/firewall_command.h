// What the "sk firewall" commands share: their class's base (the run's UI and firewall
// manager) and the IDENTIFIER argument of cancel, detail and edit.
#pragma once

#include "cmdline/context.h"
#include "infra_plugin/commands/kit/command.h"
#include "infra_plugin/commands/kit/manager_set.h"
#include "infra_plugin/managers/firewall_manager.h"

namespace zt::sdk::terminal {
class UI;
}

namespace zt::infra_plugin::commands::firewall {

// A command over the run's UI and firewall manager.
class FirewallCommand {
 public:
  FirewallCommand(sdk::terminal::UI& ui, kit::ManagerSet& managers)
      : UI(ui), FirewallManager(*managers.FirewallManager) {}

 protected:
  sdk::terminal::UI& UI;
  managers::FirewallManager& FirewallManager;
};

// Exactly one argument that ParseFirewallID reads, or the usage exit error.
Result<managers::FirewallID> FirewallIdArgument(const cmdline::Context& context,
                                                managers::FirewallManager& manager);

}  // namespace zt::infra_plugin::commands::firewall
