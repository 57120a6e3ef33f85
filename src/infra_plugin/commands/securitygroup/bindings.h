// The actions of "sk securitygroup", under their keys "sk securitygroup-<name>".
#pragma once

#include <memory>

#include "infra_plugin/actions.h"

namespace zt::infra_plugin::commands::securitygroup {

void BindSecurityGroupCommands(BindingMap& map, sdk::terminal::UI& ui,
                               const std::shared_ptr<ManagerSet>& managers);

}  // namespace zt::infra_plugin::commands::securitygroup
