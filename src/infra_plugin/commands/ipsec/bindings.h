// The "sk ipsec-…" actions over the run's IPsec manager.
#pragma once

#include "infra_plugin/actions.h"

namespace zt::infra_plugin::commands::ipsec {

void BindIpsecCommands(BindingMap& map, sdk::terminal::UI& ui,
                       const std::shared_ptr<ManagerSet>& managers);

}  // namespace zt::infra_plugin::commands::ipsec
