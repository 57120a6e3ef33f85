// The class of the block and file commands: the run's UI, its storage manager and its network
// manager (for the commands that look hosts up). A command both namespaces have is
// StorageCommand<its namespace's table, the steps it shares>; a command of one namespace alone
// derives from StorageCommandBase.
#pragma once

#include "cmdline/context.h"
#include "infra_plugin/commands/kit/command.h"
#include "infra_plugin/commands/kit/manager_set.h"
#include "infra_plugin/commands/storage/storage_commands.h"
#include "infra_plugin/commands/storage/storage_namespace.h"
#include "toolkit/error.h"

namespace zt::infra_plugin::commands::storage {

class StorageCommandBase {
 public:
  StorageCommandBase(sdk::terminal::UI& ui, kit::ManagerSet& managers)
      : UI(ui),
        StorageManager(*managers.StorageManager),
        NetworkManager(*managers.NetworkManager) {}

 protected:
  sdk::terminal::UI& UI;
  managers::StorageManager& StorageManager;
  managers::NetworkManager& NetworkManager;
};

// The steps of a shared command (storage_commands.h), with or without the network manager.
using Steps = Status (*)(const Space& space, UI& ui, managers::StorageManager& storage,
                         cmdline::Context& context);
using StepsWithNetwork = Status (*)(const Space& space, UI& ui, managers::StorageManager& storage,
                                    managers::NetworkManager& network, cmdline::Context& context);

template <const StorageNamespace& TheSpace, auto TheSteps>
class StorageCommand final : public StorageCommandBase {
 public:
  using StorageCommandBase::StorageCommandBase;
  Status Run(cmdline::Context& context) { return RunSteps(TheSteps, context); }

 private:
  Status RunSteps(Steps steps, cmdline::Context& context) {
    return steps(TheSpace, UI, StorageManager, context);
  }
  Status RunSteps(StepsWithNetwork steps, cmdline::Context& context) {
    return steps(TheSpace, UI, StorageManager, NetworkManager, context);
  }
};

}  // namespace zt::infra_plugin::commands::storage
