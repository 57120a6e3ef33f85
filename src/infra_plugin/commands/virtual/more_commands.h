// The "sk vs" commands that act on one server given by its id and hold only the UI and the
// virtual server manager: capture, options, edit and upgrade.
#pragma once

#include "cmdline/context.h"
#include "infra_plugin/commands/virtual/state_commands.h"
#include "infra_plugin/managers/virtualserver/virtual_server_manager.h"
#include "toolkit/error.h"

namespace zt::infra_plugin::commands::virtual_server {

ZT_VS_STATE_COMMAND(CaptureCommand);
ZT_VS_STATE_COMMAND(CreateOptionsCommand);
ZT_VS_STATE_COMMAND(EditCommand);
ZT_VS_STATE_COMMAND(UpgradeCommand);

}  // namespace zt::infra_plugin::commands::virtual_server
