// The actions of "sk vs", under their keys "sk vs-<name>".
#pragma once

#include <memory>

#include "infra_plugin/actions.h"

namespace zt::infra_plugin::commands::virtual_server {

void BindVirtualServerCommands(BindingMap& map, sdk::terminal::UI& ui,
                               const std::shared_ptr<ManagerSet>& managers);

}  // namespace zt::infra_plugin::commands::virtual_server
