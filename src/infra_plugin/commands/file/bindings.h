// Binds the "sk file" commands under their action keys.
#pragma once

#include <memory>

#include "infra_plugin/actions.h"

namespace zt::infra_plugin::commands::file {

void BindFileCommands(BindingMap& map, sdk::terminal::UI& ui,
                      const std::shared_ptr<ManagerSet>& managers);

}  // namespace zt::infra_plugin::commands::file
