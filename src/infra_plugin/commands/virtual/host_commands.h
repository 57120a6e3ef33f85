// The "sk vs" commands that need a second manager besides the virtual server manager, and
// the dedicated-host listing: host-create (the network manager's VLAN), host-list and
// dns-sync (the DNS manager).
#pragma once

#include "cmdline/context.h"
#include "infra_plugin/commands/virtual/state_commands.h"
#include "infra_plugin/managers/virtualserver/virtual_server_manager.h"
#include "toolkit/error.h"

namespace zt::infra_plugin::managers {
class DNSManager;
class NetworkManager;
}  // namespace zt::infra_plugin::managers

namespace zt::infra_plugin::commands::virtual_server {

class CreateHostCommand {
 public:
  CreateHostCommand(sdk::terminal::UI& ui, managers::VirtualServerManager& virtual_server_manager,
                    managers::NetworkManager& network_manager)
      : UI(ui), VirtualServerManager(virtual_server_manager), NetworkManager(network_manager) {}
  Status Run(cmdline::Context& context);
  sdk::terminal::UI& UI;
  managers::VirtualServerManager& VirtualServerManager;
  managers::NetworkManager& NetworkManager;
};

ZT_VS_STATE_COMMAND(ListHostCommand);

class DnsSyncCommand {
 public:
  DnsSyncCommand(sdk::terminal::UI& ui, managers::VirtualServerManager& virtual_server_manager,
                 managers::DNSManager& dns_manager)
      : UI(ui), VirtualServerManager(virtual_server_manager), DNSManager(dns_manager) {}
  Status Run(cmdline::Context& context);
  sdk::terminal::UI& UI;
  managers::VirtualServerManager& VirtualServerManager;
  managers::DNSManager& DNSManager;
};

}  // namespace zt::infra_plugin::commands::virtual_server
