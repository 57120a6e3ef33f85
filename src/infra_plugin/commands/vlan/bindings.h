// The actions of "sk vlan", under their keys "sk vlan-<name>".
#pragma once

#include <memory>

#include "infra_plugin/actions.h"

namespace zt::infra_plugin::commands::vlan {

void BindVlanCommands(BindingMap& map, sdk::terminal::UI& ui,
                      const std::shared_ptr<ManagerSet>& managers);

}  // namespace zt::infra_plugin::commands::vlan
