// The "sk cdn-…" actions over the run's CDN manager.
#pragma once

#include "infra_plugin/actions.h"

namespace zt::infra_plugin::commands::cdn {

void BindCdnCommands(BindingMap& map, sdk::terminal::UI& ui,
                     const std::shared_ptr<ManagerSet>& managers);

}  // namespace zt::infra_plugin::commands::cdn
