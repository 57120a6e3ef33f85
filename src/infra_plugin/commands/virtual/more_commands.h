// The "sk vs" commands that act on one server given by its id and hold only the UI and the
// virtual server manager: edit, capture and upgrade.
#pragma once

#include "cmdline/context.h"
#include "infra_plugin/commands/virtual/state_commands.h"
#include "infra_plugin/managers/virtualserver/virtual_server_manager.h"
#include "toolkit/error.h"

namespace zt::infra_plugin::commands::virtual_server {

#define ZT_VS_COMMAND(Name)                                              \
  class Name {                                                           \
   public:                                                               \
    Name(sdk::terminal::UI& ui, managers::VirtualServerManager& manager) \
        : UI(ui), VirtualServerManager(manager) {}                       \
    Status Run(cmdline::Context& context);                               \
    sdk::terminal::UI& UI;                                               \
    managers::VirtualServerManager& VirtualServerManager;                \
  }

ZT_VS_COMMAND(CaptureCommand);
ZT_VS_COMMAND(EditCommand);

#undef ZT_VS_COMMAND

}  // namespace zt::infra_plugin::commands::virtual_server
