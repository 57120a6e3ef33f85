// The actions of "sk subnet", under their keys "sk subnet-<name>".
#pragma once

#include <memory>

#include "infra_plugin/actions.h"

namespace zt::infra_plugin::commands::subnet {

void BindSubnetCommands(BindingMap& map, sdk::terminal::UI& ui,
                        const std::shared_ptr<ManagerSet>& managers);

}  // namespace zt::infra_plugin::commands::subnet
