// The "sk firewall-…" actions over the run's firewall manager.
#pragma once

#include "infra_plugin/actions.h"

namespace zt::infra_plugin::commands::firewall {

void BindFirewallCommands(BindingMap& map, sdk::terminal::UI& ui,
                          const std::shared_ptr<ManagerSet>& managers);

}  // namespace zt::infra_plugin::commands::firewall
