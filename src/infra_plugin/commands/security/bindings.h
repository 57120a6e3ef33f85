// The "sk security-…" actions over the run's security manager.
#pragma once

#include "infra_plugin/actions.h"

namespace zt::infra_plugin::commands::security {

void BindSecurityCommands(BindingMap& map, sdk::terminal::UI& ui,
                          const std::shared_ptr<ManagerSet>& managers);

}  // namespace zt::infra_plugin::commands::security
