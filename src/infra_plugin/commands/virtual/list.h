// "sk vs list": the account's virtual servers, filtered by the API and sorted here.
#pragma once

#include "cmdline/context.h"
#include "infra_plugin/managers/virtualserver/virtual_server_manager.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}

namespace zt::infra_plugin::commands::virtual_server {

class ListCommand {
 public:
  ListCommand(sdk::terminal::UI& ui, managers::VirtualServerManager& manager)
      : UI(ui), VirtualServerManager(manager) {}
  Status Run(cmdline::Context& context);

  sdk::terminal::UI& UI;
  managers::VirtualServerManager& VirtualServerManager;
};

}  // namespace zt::infra_plugin::commands::virtual_server
