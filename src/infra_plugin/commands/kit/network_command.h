// The class of the "sk vlan", "sk subnet", "sk globalip" and "sk securitygroup" commands: the
// run's UI and its network manager; a command that needs another manager takes it from the set
// in its own constructor.
#pragma once

#include "cmdline/context.h"
#include "infra_plugin/commands/kit/command.h"
#include "infra_plugin/commands/kit/manager_set.h"
#include "toolkit/error.h"

namespace zt::infra_plugin::commands::kit {

class NetworkCommand {
 public:
  NetworkCommand(sdk::terminal::UI& ui, ManagerSet& managers)
      : UI(ui), NetworkManager(*managers.NetworkManager) {}

 protected:
  sdk::terminal::UI& UI;
  managers::NetworkManager& NetworkManager;
};

}  // namespace zt::infra_plugin::commands::kit
