// The actions of the storage commands: a fresh record for each run, over the run's storage
// manager (and its network manager, for the commands that look addresses up).
#pragma once

#include <memory>

#include "infra_plugin/actions.h"
#include "infra_plugin/managers/network/network_manager.h"
#include "infra_plugin/managers/storage/storage_manager.h"

namespace zt::infra_plugin::commands::storage {

template <class Command>
cmdline::Action Bind(sdk::terminal::UI& ui, const std::shared_ptr<ManagerSet>& managers) {
  return [&ui, managers](cmdline::Context& context) {
    return Command(ui, *managers->StorageManager).Run(context);
  };
}

template <class Command>
cmdline::Action BindWithNetwork(sdk::terminal::UI& ui, const std::shared_ptr<ManagerSet>& managers) {
  return [&ui, managers](cmdline::Context& context) {
    return Command(ui, *managers->StorageManager, *managers->NetworkManager).Run(context);
  };
}

}  // namespace zt::infra_plugin::commands::storage
