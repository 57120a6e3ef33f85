// The "sk loadbal-…" actions over the run's load balancer and network managers.
#pragma once

#include "infra_plugin/actions.h"

namespace zt::infra_plugin::commands::loadbal {

void BindLoadbalCommands(BindingMap& map, sdk::terminal::UI& ui,
                         const std::shared_ptr<ManagerSet>& managers);

}  // namespace zt::infra_plugin::commands::loadbal
