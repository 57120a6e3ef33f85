// The actions of "sk hardware", under their keys "sk hardware-<name>".
#pragma once

#include <memory>

#include "infra_plugin/actions.h"

namespace zt::infra_plugin::commands::hardware {

void BindHardwareCommands(BindingMap& map, sdk::terminal::UI& ui,
                          const std::shared_ptr<ManagerSet>& managers);

}  // namespace zt::infra_plugin::commands::hardware
