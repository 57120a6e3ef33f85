// "sk vs detail" and "sk vs credentials": one server as a name/value table with nested
// tables, and the user names and passwords of its operating system.
#pragma once

#include "cmdline/context.h"
#include "infra_plugin/commands/virtual/state_commands.h"
#include "infra_plugin/managers/virtualserver/virtual_server_manager.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}

namespace zt::infra_plugin::commands::virtual_server {

// The mask of the detail, in one line as the API receives it.
extern const std::string_view kDetailMask;

ZT_VS_STATE_COMMAND(DetailCommand);

ZT_VS_STATE_COMMAND(CredentialsCommand);

}  // namespace zt::infra_plugin::commands::virtual_server
