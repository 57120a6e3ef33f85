// The action of a network command: made over the run's UI and its one network manager.
#pragma once

#include <memory>

#include "infra_plugin/actions.h"

namespace zt::infra_plugin::commands::network {

template <class Command>
cmdline::Action Bind(sdk::terminal::UI& ui, const std::shared_ptr<ManagerSet>& managers) {
  return [&ui, managers](cmdline::Context& parsed) {
    return Command(ui, *managers->NetworkManager).Run(parsed);
  };
}

}  // namespace zt::infra_plugin::commands::network
