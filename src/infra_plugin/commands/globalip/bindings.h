// The actions of "sk globalip", under their keys "sk globalip-<name>".
#pragma once

#include <memory>

#include "infra_plugin/actions.h"

namespace zt::infra_plugin::commands::globalip {

void BindGlobalIPCommands(BindingMap& map, sdk::terminal::UI& ui,
                          const std::shared_ptr<ManagerSet>& managers);

}  // namespace zt::infra_plugin::commands::globalip
