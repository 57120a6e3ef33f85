// "sk vs detail" and "sk vs credentials": one server as a name/value table with nested
// tables, and the user names and passwords of its operating system.
#pragma once

#include "cmdline/context.h"
#include "infra_plugin/managers/virtualserver/virtual_server_manager.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}

namespace zt::infra_plugin::commands::virtual_server {

// The mask of the detail, in one line as the API receives it.
extern const std::string_view kDetailMask;

class DetailCommand {
 public:
  DetailCommand(sdk::terminal::UI& ui, managers::VirtualServerManager& manager)
      : UI(ui), VirtualServerManager(manager) {}
  Status Run(cmdline::Context& context);
  sdk::terminal::UI& UI;
  managers::VirtualServerManager& VirtualServerManager;
};

class CredentialsCommand {
 public:
  CredentialsCommand(sdk::terminal::UI& ui, managers::VirtualServerManager& manager)
      : UI(ui), VirtualServerManager(manager) {}
  Status Run(cmdline::Context& context);
  sdk::terminal::UI& UI;
  managers::VirtualServerManager& VirtualServerManager;
};

}  // namespace zt::infra_plugin::commands::virtual_server
