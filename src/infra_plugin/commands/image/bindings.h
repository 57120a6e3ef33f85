// The actions of "sk image", under their keys "sk image-<name>".
#pragma once

#include <memory>

#include "infra_plugin/actions.h"

namespace zt::infra_plugin::commands::image {

void BindImageCommands(BindingMap& map, sdk::terminal::UI& ui,
                       const std::shared_ptr<ManagerSet>& managers);

}  // namespace zt::infra_plugin::commands::image
