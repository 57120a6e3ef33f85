// The "sk dns-…" actions over the run's DNS manager.
#pragma once

#include "infra_plugin/actions.h"

namespace zt::infra_plugin::commands::dns {

void BindDnsCommands(BindingMap& map, sdk::terminal::UI& ui,
                     const std::shared_ptr<ManagerSet>& managers);

}  // namespace zt::infra_plugin::commands::dns
